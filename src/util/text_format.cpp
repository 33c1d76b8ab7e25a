/*
 * Builds short display strings: joined lists, clock times and colour markup. Each function returns
 * a new string and keeps no state.
 */
#include "util/text_format.h"

#include <cstdio>
#include <cstdlib>

namespace brimhold::utility {

std::string ToStringArray(std::span<const std::string> items) {
  if (items.empty()) return {};
  std::string text = items.front();
  if (items.size() == 1) return text;
  // Stops before the last item, which the return adds after ", and ".
  for (std::size_t i = 1; i + 1 < items.size(); ++i) text += ", " + items[i];
  return text + ", and " + items.back();
}

std::string GetTimeFormat(int minutes, int seconds) {
  // Widened first, so the absolute value of the lowest int does not overflow.
  const long long m = minutes;
  const long long s = seconds;
  // The longest result, a sign, two ten-digit numbers and a colon, is 22 characters plus the
  // terminator.
  char text[48];
  std::snprintf(text, sizeof text, "%s%02lld:%02lld", (m < 0 || s < 0) ? "-" : "", std::llabs(m), std::llabs(s));
  return text;
}

// 3725 seconds is 62 minutes and 5 seconds, shown as "02:05".
std::string ClockText(int seconds) { return GetTimeFormat((seconds / 60) % 60, seconds % 60); }

std::string EncapsulateTextInColor(std::string_view text, std::string_view color) {
  std::string markup = "<color=";
  markup.append(color).append(">").append(text).append("</color>");
  return markup;
}

std::string ColorString(std::string_view colorCode, std::string_view msg) {
  return EncapsulateTextInColor(msg, colorCode);
}

}  // namespace brimhold::utility
