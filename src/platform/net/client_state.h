#pragma once

#include <cstdint>

namespace brimhold {

// The client's detailed state, as the connection label of the menu shows it.
enum class ClientState : std::uint8_t {
  PeerCreated,               // nothing started yet
  ConnectingToMasterServer,  // socket connecting
  Authenticating,            // hello sent, waiting for the welcome
  ConnectedToMasterServer,
  JoiningLobby,
  JoinedLobby,
  Joining,  // a create, join or rejoin is on its way
  Joined,
  Leaving,
  DisconnectingFromMasterServer,
  Disconnected,
};

const char* ToString(ClientState state);

}  // namespace brimhold
