#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brimhold {

// The most characters of a player-written text that are shown.
inline constexpr std::size_t MaxSanitizedLength = 128;

// A text a player wrote (a nickname, a chat line, a room name), ready to be put into the
// game's rich-text markup: control characters dropped, cut to MaxSanitizedLength
// characters, offending words starred while the "chatfilter" setting is on (the default),
// and every tag or entity neutralised so it shows literally.
std::string SanitizeText(std::string_view text);

// The same without the markup neutralising: the words as the player will read them.
std::string CleanText(std::string_view text);

}  // namespace brimhold
