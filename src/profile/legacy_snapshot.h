#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "profile/save_data_bundle.h"

namespace brimhold {

// A profile from a cloud snapshot of an older release: one serialised object whose members
// are the bundle's fields (plain or as property backing fields), the lists as arrays or
// generic lists. The values are taken as stored, except that negative statistics become 0.
// Nothing, with the reason in error, when the bytes are not such a snapshot.
std::optional<SaveDataBundle> ReadLegacySnapshot(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace brimhold
