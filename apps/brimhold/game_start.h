#pragma once

#include <memory>
#include <vector>

#include "bot_players.h"
#include "connection_watch.h"
#include "launch_options.h"
#include "platform/engine/registration.h"

namespace brimhold {

namespace server {
class EmbeddedServer;
}

// Opens the preferences and installs the authored data for the current client. False,
// with the reasons logged, when the game cannot start (a broken catalogue).
bool StartGameServices(const LaunchOptions& options);

// What a running game keeps alive: the in-process server when no server was given, the
// watch over the connection, the game's own listeners and the bots it plays with.
struct GameSession {
  std::unique_ptr<server::EmbeddedServer> embeddedServer;
  std::unique_ptr<BotPlayers> bots;
  std::unique_ptr<ConnectionWatch> watch;
  Registration watchRegistration;
  std::vector<Registration> listeners;
  ~GameSession();
};

// Starts the services, registers the scenes, connects to the given server (or starts the
// embedded one) and enters the start-up scene: from there the main menu joins a random
// room, creating one when none can be joined, and the match deploys by itself. Null, with
// the reason logged, when the game cannot start.
std::unique_ptr<GameSession> StartGame(const LaunchOptions& options);

// Once the game is in a room, starts the bots the options ask for there, and steps them
// by a frame.
void StepBots(const LaunchOptions& options, GameSession& session);

// How every run of the game ends, however it was stopped: the profile is saved, the room
// left for good (so the other players see this one go at once) and the server hung up on,
// then the bots leave.
void QuitGame(GameSession& session);

// Steps the current client's engine (and, once it is in a room, the bots the options ask
// for, which join that room) until stopped, until the frames or seconds the options
// allow have passed, or until the connection is given up; then quits the game. True when the run got to play
// (joined a room) and did not give up.
bool RunGame(const LaunchOptions& options, GameSession& session);

}  // namespace brimhold
