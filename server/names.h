#pragma once

#include <cstddef>
#include <string_view>

namespace brimhold::server {

// Longest nickname, user id, room name, app id or version a peer may send.
inline constexpr std::size_t kMaxShortText = 64;

// A name another player will see: at most kMaxShortText bytes, no control characters
// (C0, DEL, C1, line and paragraph separators). The text is valid UTF-8 already.
bool IsCleanName(std::string_view text);

}  // namespace brimhold::server
