/*
 * Keeps one language state per client context: the current language's table plus an English one
 * for keys it lacks. AssignLanguage and UpdateTranslation first write to the preferences and then,
 * once Start has run, lead to a reload of both tables and the update event. Lookups read only the
 * loaded tables, so before Start they find nothing and give back the key or the caller's default.
 */
#include "localisation/language_helper.h"

#include <optional>

#include "localisation/language_names.h"
#include "localisation/translation_table.h"
#include "platform/context/client_context.h"
#include "platform/engine/event_slot.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/device_services.h"
#include "util/translation_hook.h"

namespace brimhold {
namespace {

constexpr std::string_view English = "English";

// Current stays empty until Start or a first AssignLanguage; once set, it takes precedence over
// the preferences. Initialized decides whether a change reloads at once or waits for Start.
struct LanguageState {
  bool Initialized = false;
  std::filesystem::path Folder;
  std::optional<std::string> Current;
  TranslationTable Translations;
  TranslationTable EnglishTranslations;
  std::uint64_t Generation = 0;
  EventSlot<std::function<void()>> LanguageUpdate;
};

LanguageState& State() { return ClientContext::Current().Get<LanguageState>(); }

std::string CachedTableKey(std::string_view language) {
  return std::string(LanguageHelper::CachedTablePrefix) + std::string(language);
}

std::optional<TranslationTable> AuthoredTable(const std::filesystem::path& folder, std::string_view language) {
  const std::filesystem::path file = folder / (std::string(language) + ".json");
  std::error_code error;
  // The overload with an error code makes a file system error read as a missing file instead of
  // throwing.
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  JsonReader reader(file.string());
  std::optional<TranslationTable> table = LoadAuthoredTable(file, reader);
  reader.LogErrors();
  return table;
}

std::optional<TranslationTable> CachedTable(std::string_view language) {
  PrefStore& prefs = PrefStore::Current();
  const std::string key = CachedTableKey(language);
  if (!prefs.HasKey(key)) return std::nullopt;
  std::optional<TranslationTable> table = ParseCachedTable(prefs.GetString(key), language);
  // An empty cached table counts as missing, so it cannot hide the authored file.
  if (table && table->empty()) return std::nullopt;
  return table;
}

// Tries the cached copy, then the authored file, then English. If Polish has neither, a warning is
// logged and the function calls itself once for English.
TranslationTable LoadTable(const std::filesystem::path& folder, std::string_view language) {
  if (auto cached = CachedTable(language)) return std::move(*cached);
  if (auto authored = AuthoredTable(folder, language)) return std::move(*authored);
  // Ends the recursion: English without any table gives an empty one, and keys then show as
  // themselves.
  if (language == English) return {};
  LogWarning("Couldn't find language " + std::string(language) + ", using english.");
  return LoadTable(folder, English);
}

// Current must hold a value here. Start sets it before calling, and the other callers run only
// once Initialized is true.
void Reload(LanguageState& state) {
  const std::string& language = *state.Current;
  state.Translations = LoadTable(state.Folder, language);
  // For English the second table would repeat the first, so it stays empty.
  state.EnglishTranslations = language == English ? TranslationTable{} : LoadTable(state.Folder, English);
  // The new count makes each TranslatedText look its text up again.
  ++state.Generation;
}

void RaiseLanguageUpdate(LanguageState& state) {
  if (state.LanguageUpdate.Empty())
    LogWarning("Event OnLanguageUpdate is null!");
  else
    state.LanguageUpdate.Raise();
}

// Choosing the current language again causes no reload and no event. Before Start only the name is
// kept, and Start then loads the tables for it.
void ChangeLanguage(LanguageState& state, const std::string& language) {
  if (state.Current == language) return;
  state.Current = language;
  if (!state.Initialized) return;
  Reload(state);
  RaiseLanguageUpdate(state);
}

const std::string* Find(const TranslationTable& table, std::string_view key) {
  const auto found = table.find(std::string(key));
  return found == table.end() ? nullptr : &found->second;
}

}  // namespace

void LanguageHelper::Start(const std::filesystem::path& folder) {
  LanguageState& state = State();
  if (state.Initialized) return;
  state.Initialized = true;
  state.Folder = folder;
  // Fixes the resolved name in the state, so later calls no longer consult the preferences or the
  // device.
  state.Current = CurrentLanguage();
  Reload(state);
  // The hook passes no default, so a key without a translation comes back unchanged.
  utility::SetTranslationLookup([](std::string_view key) { return GetTranslation(key); });
}

bool LanguageHelper::Ready() { return State().Initialized; }

std::string LanguageHelper::CurrentLanguage() {
  LanguageState& state = State();
  if (state.Current) return *state.Current;
  std::string language = DeviceServices::Current().DeviceLanguage();
  if (!IsLanguageName(language)) language = English;
  const std::string chosen = PrefStore::Current().GetString(LanguageKey, language);
  // A stored name that is not a language gives way to the device's language, and to English only
  // if that is not recognised either: a stored "Klingon" on a German device gives German.
  return IsLanguageName(chosen) ? chosen : language;
}

void LanguageHelper::AssignLanguage(std::string_view language) {
  if (!IsLanguageName(language)) {
    LogWarning("Not a language: " + EscapeForLog(language));
    return;
  }
  // Stored even when the language is already current, so a choice that came from the device
  // becomes an explicit one.
  PrefStore::Current().SetString(LanguageKey, language);
  ChangeLanguage(State(), std::string(language));
}

std::string LanguageHelper::GetLanguageISOCode() { return std::string(TwoLetterCode(CurrentLanguage())); }

std::string LanguageHelper::GetTranslation(std::string_view key, std::string_view defaultValue) {
  std::string text;
  if (TryGetTranslation(key, text)) return text;
  return std::string(defaultValue.empty() ? key : defaultValue);
}

// Sets text in either case, so a caller may show it without testing the result.
bool LanguageHelper::TryGetTranslation(std::string_view key, std::string& text) {
  const LanguageState& state = State();
  const std::string* found = Find(state.Translations, key);
  if (!found) found = Find(state.EnglishTranslations, key);
  text = found ? *found : std::string(key);
  return found != nullptr;
}

void LanguageHelper::UpdateTranslation(std::string_view language, std::string_view json) {
  if (!IsLanguageName(language)) {
    LogWarning("Not a language: " + EscapeForLog(language));
    return;
  }
  if (json.empty()) {
    LogWarning("Empty translation received");
    return;
  }
  // Parsed before storing, so unreadable text cannot replace a usable cached copy.
  const TranslationTableRead read = ReadTranslationTable(json);
  if (!read.Parsed) {
    LogError(read.Problem);
    return;
  }
  // The received JSON is stored as it came; the reload reads it back through CachedTable.
  PrefStore::Current().SetString(CachedTableKey(language), json);
  LanguageState& state = State();
  if (!state.Initialized) return;
  // Reloads whichever language was received, since an English table also matters as the fallback
  // for another current language.
  Reload(state);
  RaiseLanguageUpdate(state);
}

Registration LanguageHelper::OnLanguageUpdate(std::function<void()> listener) {
  return State().LanguageUpdate.Add(std::move(listener));
}

std::uint64_t LanguageHelper::Generation() { return State().Generation; }

}  // namespace brimhold
