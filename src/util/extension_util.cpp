#include "util/extension_util.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace brimhold {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string ExtensionUtil::TruncateLongString(std::string_view s, int maxLength) {
  if (maxLength <= 0) return {};
  int characters = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!IsContinuationByte(s[i]) && characters++ == maxLength) return std::string(s.substr(0, i));
  }
  return std::string(s);
}

GameObject* ExtensionUtil::Search(GameObject& root, std::string_view name) {
  if (root.name == name) return &root;
  const Transform& transform = root.transform();
  for (std::size_t i = 0; i < transform.childCount(); ++i)
    if (GameObject* found = Search(transform.GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

}  // namespace brimhold
