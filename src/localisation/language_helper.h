#pragma once

#include <string>
#include <string_view>

namespace brimhold {

// Translation lookup. Until the translation tables are loaded a key shows as itself, which
// is also what a missing translation shows.
struct LanguageHelper {
  static std::string GetTranslation(std::string_view key) { return std::string(key); }
};

}  // namespace brimhold
