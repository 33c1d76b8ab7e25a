#pragma once

#include <string>

namespace brimhold {

// The shared text sanitiser for names and winner texts shown to the player. The profanity
// filter plugs in here when the chat-filter setting is on; until then texts pass as they are.
inline std::string SanitizeText(std::string text) { return text; }

}  // namespace brimhold
