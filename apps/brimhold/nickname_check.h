#pragma once

#include <string>
#include <string_view>

namespace brimhold {

// What is wrong with a nickname the player asked for, in words for the command line; empty
// when the server will take it: at most the server's limit in bytes, valid UTF-8, no
// control characters, not blank.
std::string NicknameProblem(std::string_view nickname);

}  // namespace brimhold
