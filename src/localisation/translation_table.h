#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/json/json_reader.h"

namespace brimhold {

// A flat table of translations: key to text. Keys are case-sensitive.
using TranslationTable = std::unordered_map<std::string, std::string>;

// What one pass over a table's JSON found. A repeated key keeps its first text; a member whose
// value is not a string is left out.
struct TranslationTableRead {
  bool Parsed = false;
  std::string Problem;  // why it did not parse
  TranslationTable Entries;
  std::vector<std::string> Repeated;
  std::vector<std::string> NotText;
};

TranslationTableRead ReadTranslationTable(std::string_view text);

// An authored table in data/: every problem is an error naming the file and the key, and a
// table with any problem gives nothing.
std::optional<TranslationTable> LoadAuthoredTable(const std::filesystem::path& file, JsonReader& reader);
std::optional<TranslationTable> ParseAuthoredTable(std::string_view text, JsonReader& reader);

// A table kept in the preferences: it came over the network, so what can be used is used
// with a warning; one that is empty or does not parse gives nothing.
std::optional<TranslationTable> ParseCachedTable(std::string_view text, std::string_view language);

}  // namespace brimhold
