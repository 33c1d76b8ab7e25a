#pragma once

#include <string_view>

namespace brimhold {

// The platform's languages by enumeration name, numbered as the platform numbers them.
bool IsLanguageName(std::string_view name);
// The lower-case two-letter code of a language ("de" for German); "en" for the languages
// without one (ChineseSimplified, ChineseTraditional, Unknown) and for unknown names.
std::string_view TwoLetterCode(std::string_view language);

}  // namespace brimhold
