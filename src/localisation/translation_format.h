#pragma once

#include <span>
#include <string>
#include <string_view>

namespace brimhold {

// Fills "{0}", "{1}", ... of a translated format with args in one pass; "{{" and "}}" are
// literal braces. An argument is copied as it is, so braces in a player's name are never
// read as placeholders. A malformed format (a lone brace, a placeholder that is not a number
// or has no argument) is shown as it is rather than half filled.
std::string FormatTranslation(std::string_view format, std::span<const std::string> args);

}  // namespace brimhold
