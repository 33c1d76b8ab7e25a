#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "rules/weapon_attachment_data.h"

namespace brimhold {

// The component on an attachment model. `Data` points into the inventory's catalogue, which
// outlives every weapon. `affectedObjects` appear and disappear with the attachment (for
// example iron sights hidden while a scope is fitted).
class WeaponAttachment : public Component {
public:
  const WeaponAttachmentData* Data = nullptr;
  std::vector<Handle<GameObject>> affectedObjects;

  // Sets the attachment's own object and every affected object that still exists active or
  // inactive.
  void ToggleVisible(bool visible);
};

}  // namespace brimhold
