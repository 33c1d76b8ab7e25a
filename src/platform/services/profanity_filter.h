#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace brimhold {

// Replaces offending words of a text with asterisks, one per character. A word matches
// only as a whole word (a run of letters and digits in any script), whatever its case:
// "Darn" and "DARN!" match "darn", "darned" does not.
class ProfanityFilter {
public:
  ProfanityFilter() = default;
  explicit ProfanityFilter(const std::vector<std::string>& words);

  // The filter of the current client context: empty (changes nothing) until one is installed.
  static ProfanityFilter& Current();
  static void InstallCurrent(std::unique_ptr<ProfanityFilter> filter);
  // Reads a word list: a JSON document {"words": ["...", ...]}. A file that cannot be read
  // gives none, with the errors logged.
  static std::unique_ptr<ProfanityFilter> Load(const std::string& path);

  std::string Filter(std::string_view text) const;
  std::size_t WordCount() const { return words_.size(); }

private:
  std::unordered_set<std::u32string> words_;  // case-folded
};

// The case-folded form used for matching (Latin, Greek, Cyrillic and Armenian letters).
char32_t FoldCase(char32_t c);
// Part of a word: a letter or digit of any script, not a space, mark of punctuation or symbol.
bool IsWordCharacter(char32_t c);

}  // namespace brimhold
