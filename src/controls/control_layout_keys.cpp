/*
 * Looks up a control's saved position in the preference store and decodes it to a Vec3, giving
 * nothing when a check on the stored text fails.
 */
#include "controls/control_layout_keys.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/encoding/base64.h"
#include "platform/prefs/pref_store.h"

namespace brimhold {
namespace {

constexpr std::string_view CustomKeySuffix = ".CustomUIPosition";
// One type byte and three four-byte floats: 1 + 3 * 4 = 13.
constexpr std::size_t Vec3Bytes = 13;

float LittleEndianFloat(const std::uint8_t* bytes) {
  // The top byte is cast first, since 128 or more shifted left by 24 does not fit a signed int.
  const std::uint32_t bits = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

std::optional<Vec3> ReadCustomControlPosition(std::string_view controlName) {
  const std::string key = std::string(controlName) + std::string(CustomKeySuffix);
  const std::string stored = PrefStore::Current().GetString(key);
  if (stored.empty()) return std::nullopt;
  const auto bytes = DecodeBase64(stored);
  if (!bytes || bytes->size() != Vec3Bytes || (*bytes)[0] != 0) return std::nullopt;
  const Vec3 position{LittleEndianFloat(bytes->data() + 1), LittleEndianFloat(bytes->data() + 5),
                      LittleEndianFloat(bytes->data() + 9)};
  // Four arbitrary bytes can decode to NaN or infinity, which would spread through a caller's
  // layout arithmetic.
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return std::nullopt;
  return position;
}

}  // namespace brimhold
