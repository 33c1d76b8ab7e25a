/*
 * Cleans player text in a fixed order: drop control characters while cutting to length, filter
 * words, then neutralise markup.
 */
#include "util/text_sanitiser.h"

#include "platform/encoding/safe_text.h"
#include "platform/encoding/utf8.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/profanity_filter.h"
#include "util/settings.h"

namespace brimhold {
namespace {

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

bool ChatFilterOn() { return PrefStore::Current().GetBool(utility::Settings::ChatFilter, true); }

}  // namespace

std::string CleanText(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size() && count < MaxSanitizedLength;) {
    // Decoding advances the position, so the loop header has no increment.
    const char32_t c = DecodeUtf8(text, at);
    // Dropped characters do not count towards the limit.
    if (IsControl(c)) continue;
    AppendUtf8(kept, c);
    ++count;
  }
  return ChatFilterOn() ? ProfanityFilter::Current().Filter(kept) : kept;
}

// Neutralising comes last, so the filter sees plain words and added escapes are not cut.
std::string SanitizeText(std::string_view text) { return PlayerText(CleanText(text)); }

}  // namespace brimhold
