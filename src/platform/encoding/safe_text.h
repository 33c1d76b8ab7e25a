#pragma once

#include <string>
#include <string_view>

namespace brimhold {

// Text a player wrote (a nickname, a chat line, a room name) as markup that shows exactly
// those characters: tags and entities are escaped, control characters become spaces and
// broken UTF-8 becomes U+FFFD. Every place that puts player text on screen goes through
// this, alone or spliced into the game's own markup.
std::string PlayerText(std::string_view written);

}  // namespace brimhold
