#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brimhold {

// A label's text by key, looked up once per language change: a caller may ask every frame,
// and a key without a translation is not searched again until the language changes.
class TranslatedText {
public:
  TranslatedText() = default;
  explicit TranslatedText(std::string key) : key_(std::move(key)) {}

  const std::string& Text();
  // Looks up another key from the next Text() on; the same key keeps the text it has.
  void SetKey(std::string_view key);
  const std::string& Key() const { return key_; }

private:
  std::string key_;
  std::string text_;
  std::optional<std::uint64_t> generation_;
};

}  // namespace brimhold
