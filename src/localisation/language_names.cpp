/*
 * Answers both questions from one fixed table through a shared search. They differ on a miss:
 * IsLanguageName reports it, while TwoLetterCode hides it behind "en".
 */
#include "localisation/language_names.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace brimhold {
namespace {

// Both views point at string literals, so they stay valid for the whole run. Hebrew and Indonesian
// carry the older codes "iw" and "in", so comparing them with "he" or "id" would fail.
struct LanguageName {
  std::string_view Name;
  std::string_view Code;
};

// In the platform's numbering: the first forty have codes; the rest speak to the web
// endpoint as English.
constexpr std::array<LanguageName, 43> Languages{{
    {"Afrikaans", "af"},
    {"Arabic", "ar"},
    {"Basque", "eu"},
    {"Belarusian", "be"},
    {"Bulgarian", "bg"},
    {"Catalan", "ca"},
    {"Chinese", "zh"},
    {"Czech", "cs"},
    {"Danish", "da"},
    {"Dutch", "nl"},
    {"English", "en"},
    {"Estonian", "et"},
    {"Faroese", "fo"},
    {"Finnish", "fi"},
    {"French", "fr"},
    {"German", "de"},
    {"Greek", "el"},
    {"Hebrew", "iw"},
    {"Hungarian", "hu"},
    {"Icelandic", "is"},
    {"Indonesian", "in"},
    {"Italian", "it"},
    {"Japanese", "ja"},
    {"Korean", "ko"},
    {"Latvian", "lv"},
    {"Lithuanian", "lt"},
    {"Norwegian", "no"},
    {"Polish", "pl"},
    {"Portuguese", "pt"},
    {"Romanian", "ro"},
    {"Russian", "ru"},
    {"SerboCroatian", "sh"},
    {"Slovak", "sk"},
    {"Slovenian", "sl"},
    {"Spanish", "es"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"Turkish", "tr"},
    {"Ukrainian", "uk"},
    {"Vietnamese", "vi"},
    {"ChineseSimplified", "en"},
    {"ChineseTraditional", "en"},
    {"Unknown", "en"},
}};

// The match is exact, including case: "german" finds nothing. The pointer refers into the constant
// table and needs no release.
const LanguageName* Find(std::string_view name) {
  const auto found = std::ranges::find(Languages, name, &LanguageName::Name);
  return found == Languages.end() ? nullptr : &*found;
}

}  // namespace

// "Unknown" has an entry and therefore passes as a language name, so LanguageHelper keeps it
// instead of replacing it with English.
bool IsLanguageName(std::string_view name) { return Find(name) != nullptr; }

// "French" gives "fr"; "Unknown" gets "en" from its entry, and "Klingon" gets it from the
// fallback.
std::string_view TwoLetterCode(std::string_view language) {
  const LanguageName* found = Find(language);
  return found ? found->Code : "en";
}

}  // namespace brimhold
