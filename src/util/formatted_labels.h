#pragma once

#include <string>
#include <string_view>

namespace brimhold::utility {

// Header labels of the pause, round-end and deploy screens: a translated caption, ": ",
// and the text given.
std::string GetFormattedRoomName(std::string_view name);
std::string GetFormattedGameMode(std::string_view mode);
std::string GetFormattedTeam(std::string_view team);

}  // namespace brimhold::utility
