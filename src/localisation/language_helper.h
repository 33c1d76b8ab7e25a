#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/registration.h"

namespace brimhold {

// The translations of the current language, per client context. Until Start a key reads as
// itself, as a missing translation does.
//
// A key the current language lacks is looked up in English, then shows as the key. A
// language's table is its cached copy in the preferences when that is usable, otherwise the
// authored file <folder>/<Language>.json, otherwise English.
class LanguageHelper {
public:
  static constexpr std::string_view LanguageKey = "lang";                // string: the language's name
  static constexpr std::string_view CachedTablePrefix = "translation-";  // + language name: a received table

  // Loads the current language's tables from the authored tables in folder. Later calls in
  // the same context do nothing.
  static void Start(const std::filesystem::path& folder);
  static bool Ready();

  // The chosen language ("lang"), else the device's; a name that is not a language reads as
  // English.
  static std::string CurrentLanguage();
  // Stores and switches to a language; an unknown name is refused with a warning.
  static void AssignLanguage(std::string_view language);
  // The lower-case two-letter code of the current language.
  static std::string GetLanguageISOCode();

  static std::string GetTranslation(std::string_view key, std::string_view defaultValue = {});
  // True with the translation; false with text set to the key.
  static bool TryGetTranslation(std::string_view key, std::string& text);

  // Keeps a received table for a language and reloads; text that is empty or not a JSON
  // object is logged and changes nothing.
  static void UpdateTranslation(std::string_view language, std::string_view json);

  // Raised after the tables were reloaded for a language change or a received table.
  static Registration OnLanguageUpdate(std::function<void()> listener);
  // Counts the reloads, so a text translated once can tell it is out of date.
  static std::uint64_t Generation();
};

}  // namespace brimhold
