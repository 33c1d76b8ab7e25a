#pragma once

#include <cstdint>
#include <string>

#include "server/outbox.h"

namespace brimhold::server {

class Lobby;
class Room;

// One connected peer as the server sees it.
struct Session {
  PeerId peer = 0;
  bool greeted = false;  // Hello accepted
  std::string nickname;
  std::string userId;
  Lobby* lobby = nullptr;  // the app and version partition, once greeted
  bool inLobby = false;    // receives room-list updates
  Room* room = nullptr;
  std::int32_t actor = 0;

  // Rate limit: a token bucket refilled per millisecond.
  double tokens = 0;
  std::uint32_t lastRefillMs = 0;
  std::uint32_t droppedForRate = 0;
  std::uint32_t malformed = 0;
  bool closing = false;  // disconnect requested; ignore further input
};

}  // namespace brimhold::server
