#pragma once

#include <vector>

#include "rules/field_reader.h"
#include "rules/weapon_attachment_data.h"

namespace brimhold {

// Reads the "attachments" list of attachments.json.
std::vector<WeaponAttachmentData> ReadAttachments(FieldReader& file);

}  // namespace brimhold
