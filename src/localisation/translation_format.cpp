/*
 * Expands a translated format left to right, copying plain text and handing each opening brace to
 * a helper that reads the argument index and reports where the placeholder ends. The first
 * malformed piece drops the output built so far and returns the format unchanged.
 */
#include "localisation/translation_format.h"

#include <charconv>
#include <optional>

namespace brimhold {
namespace {

// The argument index of the placeholder that starts at format[open]; sets end past it.
std::optional<std::size_t> Placeholder(std::string_view format, std::size_t open, std::size_t& end) {
  const std::size_t close = format.find('}', open + 1);
  if (close == std::string_view::npos || close == open + 1) return std::nullopt;
  std::size_t index = 0;
  const char* first = format.data() + open + 1;
  const char* last = format.data() + close;
  const auto [stop, error] = std::from_chars(first, last, index);
  // The number must fill the braces: in "{1a}" parsing stops at the a, before last, so it is
  // refused.
  if (error != std::errc{} || stop != last) return std::nullopt;
  end = close + 1;
  return index;
}

}  // namespace

std::string FormatTranslation(std::string_view format, std::span<const std::string> args) {
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    // Pairs are tested before placeholders, so "{{0}}" comes out as "{0}" and never reaches
    // Placeholder.
    const bool doubled = i + 1 < format.size() && format[i + 1] == c;
    if ((c == '{' || c == '}') && doubled) {
      out += c;
      i += 2;
    } else if (c == '}') {
      return std::string(format);
    } else if (c == '{') {
      std::size_t end = 0;
      const std::optional<std::size_t> index = Placeholder(format, i, end);
      if (!index || *index >= args.size()) return std::string(format);
      out += args[*index];
      i = end;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace brimhold
