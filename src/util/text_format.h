#pragma once

#include <span>
#include <string>
#include <string_view>

namespace brimhold::utility {

// "a", "a, and b", "a, b, and c"; nothing gives the empty string.
std::string ToStringArray(std::span<const std::string> items);

// "mm:ss", two digits at least; "-mm:ss" of the absolute values when either is negative.
std::string GetTimeFormat(int minutes, int seconds);
// A round clock of whole seconds: minutes past the hour and seconds; hours are not shown.
std::string ClockText(int seconds);

// Rich-text colour markup: "<color=" + color + ">" + text + "</color>".
std::string EncapsulateTextInColor(std::string_view text, std::string_view color);
std::string ColorString(std::string_view colorCode, std::string_view msg);

}  // namespace brimhold::utility
