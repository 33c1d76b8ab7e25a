/*
 * Checks numbers against a ValueRange and words the problem, naming the bound that was broken.
 */
#include "rules/value_range.h"

namespace brimhold {
namespace {

template <class T, class Text> std::optional<std::string> Problem(const ValueRange<T>& range, T value, Text text) {
  if (range.Contains(value)) return std::nullopt;
  // For a range above 0 up to 60, 61 gives "must be <= 60" and 0 gives "must be > 0".
  if (value > range.highest) return "must be <= " + text(range.highest);
  return (range.lowestExcluded ? "must be > " : "must be >= ") + text(range.lowest);
}

}  // namespace

std::string NumberText(float value) {
  std::string text = std::to_string(value);
  if (text.find('.') == std::string::npos) return text;
  // "0.500000" becomes "0.5"; "100.000000" becomes "100." and then loses its point.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::optional<std::string> RangeProblem(const ValueRange<int>& range, int value) {
  return Problem(range, value, [](int n) { return std::to_string(n); });
}

std::optional<std::string> RangeProblem(const ValueRange<float>& range, float value) {
  return Problem(range, value, NumberText);
}

}  // namespace brimhold
