/*
 * Stores the parent weapon's current local pose in its list of sight poses, one entry per
 * attachment id, after registering the sight as a supported default. Without data or a weapon it
 * logs an error and changes nothing.
 */
#include "weapons/sight_attachment.h"

#include <algorithm>

#include "platform/log/log.h"
#include "weapons/weapon.h"

namespace brimhold {

void SightAttachment::RecordAim() {
  if (!Data) {
    LogError("Data null!");
    return;
  }
  Weapon* weapon = gameObject().GetComponentInParent<Weapon>();
  if (!weapon) {
    LogError("No weapon above the sight " + Data->fullName);
    return;
  }
  weapon->AddSupportedAttachment(Data, true);
  auto& entries = weapon->SightAttachmentDatas;
  // Entries without an attachment must go first, because the search below dereferences Attachment
  // on the entries it visits.
  std::erase_if(entries, [](const Weapon::SightAttachmentData& entry) { return !entry.Attachment; });
  const Weapon::SightAttachmentData pose{weapon->transform().localPosition, weapon->transform().localRotation, Data};
  auto found = std::find_if(entries.begin(), entries.end(),
                            [&](const auto& entry) { return entry.Attachment->ID() == Data->ID(); });
  // Recording the same sight again replaces its pose instead of adding a duplicate.
  if (found != entries.end())
    *found = pose;
  else
    entries.push_back(pose);
  LogInfo("Done!");
}

}  // namespace brimhold
