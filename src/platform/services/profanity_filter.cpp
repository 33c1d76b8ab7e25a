/*
 * Masks listed words in a text. Filter cuts the text into runs of word characters, folds a run and
 * looks it up in a set that the constructor folded the same way, so both sides must keep using
 * FoldCase. Text outside a hit is copied byte for byte. The filter in use belongs to the client
 * context and is swapped whole by InstallCurrent.
 */
#include "platform/services/profanity_filter.h"

#include <fstream>
#include <sstream>

#include "platform/context/client_context.h"
#include "platform/encoding/utf8.h"
#include "platform/json/json_reader.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

// The pointer is never null, so Current can dereference it without a check.
struct InstalledFilter {
  std::unique_ptr<ProfanityFilter> filter = std::make_unique<ProfanityFilter>();
};

std::u32string Folded(std::string_view text) {
  std::u32string folded;
  for (std::size_t at = 0; at < text.size();) folded += FoldCase(DecodeUtf8(text, at));
  return folded;
}

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

}  // namespace

// Maps one code point to one code point, so a folded word keeps its length and Filter can count
// asterisks from it.
char32_t FoldCase(char32_t c) {
  if (InRange(c, 'A', 'Z')) return c + 32;
  if (InRange(c, 0xC0, 0xDE) && c != 0xD7) return c + 32;  // Latin-1
  // Must come before the next range, which would turn 0x178 into 0x179.
  if (c == 0x178) return 0xFF;
  if (InRange(c, 0x100, 0x17F) && c != 0x130 && c != 0x138 && c != 0x149) {        // Latin Extended-A
    const bool pairsOnOdd = InRange(c, 0x139, 0x148) || InRange(c, 0x179, 0x17E);  // lower case is odd
    // Capital and small letters alternate: 0x100 becomes 0x101, but 0x139 becomes 0x13A, since the
    // pairs there start on an odd number.
    return pairsOnOdd ? (c % 2 == 1 ? c + 1 : c) : (c % 2 == 0 ? c + 1 : c);
  }
  if (InRange(c, 0x391, 0x3AB) && c != 0x3A2) return c + 32;  // Greek
  if (c == 0x3C2) return 0x3C3;                               // final sigma
  if (InRange(c, 0x410, 0x42F)) return c + 32;                // Cyrillic
  if (InRange(c, 0x400, 0x40F)) return c + 80;
  if (InRange(c, 0x531, 0x556)) return c + 48;  // Armenian
  return c;
}

// From 0xC0 up this works by exclusion: whatever is not in a listed range counts as part of a
// word.
bool IsWordCharacter(char32_t c) {
  if (c < 0x80) return InRange(c, '0', '9') || InRange(c, 'a', 'z') || InRange(c, 'A', 'Z');
  if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA;
  if (c == 0xD7 || c == 0xF7) return false;
  if (InRange(c, 0x2000, 0x2BFF) || InRange(c, 0x3000, 0x303F) || InRange(c, 0xFE30, 0xFE4F)) return false;
  if (InRange(c, 0xFF00, 0xFF0F) || InRange(c, 0xFFF0, 0xFFFF) || InRange(c, 0x1F000, 0x1FAFF)) return false;
  return true;
}

ProfanityFilter::ProfanityFilter(const std::vector<std::string>& words) {
  for (const std::string& word : words)
    if (!word.empty()) words_.insert(Folded(word));
}

// The reference is good only until the next InstallCurrent, which destroys the old filter.
ProfanityFilter& ProfanityFilter::Current() { return *ClientContext::Current().Get<InstalledFilter>().filter; }

void ProfanityFilter::InstallCurrent(std::unique_ptr<ProfanityFilter> filter) {
  ClientContext::Current().Get<InstalledFilter>().filter =
      filter ? std::move(filter) : std::make_unique<ProfanityFilter>();
}

std::unique_ptr<ProfanityFilter> ProfanityFilter::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  JsonReader reader(path);
  if (!file) {
    reader.AddError("", "cannot be read");
    reader.LogErrors();
    return nullptr;
  }
  std::stringstream text;
  text << file.rdbuf();
  const std::optional<Json> document = reader.Parse(text.str());
  std::vector<std::string> words;
  if (document) {
    const JsonField list = reader.Root(*document)["words"];
    for (std::size_t i = 0; i < list.Size(); ++i) words.push_back(list[i].String());
  }
  if (!reader.LogErrors()) return nullptr;
  return std::make_unique<ProfanityFilter>(words);
}

std::string ProfanityFilter::Filter(std::string_view text) const {
  if (words_.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    std::size_t next = at;
    if (!IsWordCharacter(DecodeUtf8(text, next))) {
      out.append(text.substr(start, next - start));
      at = next;
      continue;
    }
    std::u32string word;
    std::size_t end = start;
    // end moves only past accepted characters, while probe has already passed the one that stopped
    // the run.
    for (std::size_t probe = start; probe < text.size();) {
      const char32_t c = DecodeUtf8(text, probe);
      if (!IsWordCharacter(c)) break;
      word += FoldCase(c);
      end = probe;
    }
    // Counts characters, not bytes: a four-letter word with one two-byte letter takes five bytes
    // and gives four asterisks.
    if (words_.contains(word))
      out.append(word.size(), '*');
    else
      out.append(text.substr(start, end - start));
    at = end;
  }
  return out;
}

}  // namespace brimhold
