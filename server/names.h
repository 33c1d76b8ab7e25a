#pragma once

#include <cstddef>
#include <string_view>

#include "platform/net/protocol/codes.h"

namespace brimhold::server {

using protocol::kMaxShortText;

// A name another player will see: at most kMaxShortText bytes, no control characters
// (C0, DEL, C1, line and paragraph separators). The text is valid UTF-8 already.
bool IsCleanName(std::string_view text);

}  // namespace brimhold::server
