#pragma once

#include <string>

namespace brimhold {

// How a match scene is left for another: room messages are held while no scene is there
// to handle them, and let through again when the new scene starts.
struct LoadManager {
  // Fades to the loading screen, then loads the scene. Only a map's scene is taken: the
  // name comes from the room.
  static void LoadNext(const std::string& nextScene);
  // Pauses the room's messages, then loads the scene.
  static void LoadScene(const std::string& nextScene);
  static void EnableMessages();
};

}  // namespace brimhold
