#pragma once

#include <memory>
#include <vector>

#include "launch_options.h"
#include "platform/engine/registration.h"

namespace brimhold {

namespace server {
class EmbeddedServer;
}

// Opens the preferences and installs the authored data for the current client. False,
// with the reasons logged, when the game cannot start (a broken catalogue).
bool StartGameServices(const LaunchOptions& options);

// What a running game keeps alive: the in-process server when no server was given, and
// the game's own listeners.
struct GameSession {
  std::unique_ptr<server::EmbeddedServer> embeddedServer;
  std::vector<Registration> listeners;
  ~GameSession();
};

// Starts the services, registers the scenes, connects to the given server (or starts the
// embedded one) and enters the start-up scene: from there the main menu joins a random
// room, creating one when none can be joined, and the match deploys by itself. Null, with
// the reason logged, when the game cannot start.
std::unique_ptr<GameSession> StartGame(const LaunchOptions& options);

// Steps the current client's engine until stopped, or until the frames or seconds the
// options allow have passed.
void RunGame(const LaunchOptions& options);

}  // namespace brimhold
