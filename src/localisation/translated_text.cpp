/*
 * Caches a translation together with the reload count it was read at, and renews it when that
 * count changes or SetKey clears it.
 */
#include "localisation/translated_text.h"

#include "localisation/language_helper.h"

namespace brimhold {

const std::string& TranslatedText::Text() {
  const std::uint64_t now = LanguageHelper::Generation();
  // An empty generation_ differs from every count, 0 included, so the first call looks the key up.
  if (generation_ != now) {
    text_ = LanguageHelper::GetTranslation(key_);
    generation_ = now;
  }
  return text_;
}

void TranslatedText::SetKey(std::string_view key) {
  if (key == key_) return;
  key_ = key;
  generation_.reset();
}

}  // namespace brimhold
