#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace brimhold::utility {

// How the shared text helpers translate a key. Localisation installs its lookup in each
// client context; until then a key reads as itself, as a missing translation would.
using TranslationLookup = std::function<std::string(std::string_view key)>;

void SetTranslationLookup(TranslationLookup lookup);
std::string Translate(std::string_view key);

}  // namespace brimhold::utility
