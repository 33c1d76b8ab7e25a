#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brimhold {

// A label's text by key, looked up once per language change: a caller may ask every frame,
// and a key without a translation is not searched again until the language changes.
class TranslatedText {
public:
  explicit TranslatedText(std::string key) : key_(std::move(key)) {}

  const std::string& Text();
  const std::string& Key() const { return key_; }

private:
  std::string key_;
  std::string text_;
  std::optional<std::uint64_t> generation_;
};

}  // namespace brimhold
