#pragma once

#include <string_view>

namespace brimhold {

inline constexpr std::string_view StartupSceneName = "Startup";
inline constexpr std::string_view PersistentSceneName = "Persistent";

// True for the name of one of the game's maps whose scene is registered. A scene name that
// comes from the room is loaded only when this holds; otherwise it is logged and refused.
bool IsMapScene(std::string_view name);
bool AcceptRoomScene(std::string_view name);

}  // namespace brimhold
