/*
 * Turns a client state into its enumerator's name, as a string literal that the caller need not
 * free.
 */
#include "platform/net/client_state.h"

namespace brimhold {

const char* ToString(ClientState state) {
  switch (state) {
    case ClientState::PeerCreated:
      return "PeerCreated";
    case ClientState::ConnectingToMasterServer:
      return "ConnectingToMasterServer";
    case ClientState::Authenticating:
      return "Authenticating";
    case ClientState::ConnectedToMasterServer:
      return "ConnectedToMasterServer";
    case ClientState::JoiningLobby:
      return "JoiningLobby";
    case ClientState::JoinedLobby:
      return "JoinedLobby";
    case ClientState::Joining:
      return "Joining";
    case ClientState::Joined:
      return "Joined";
    case ClientState::Leaving:
      return "Leaving";
    case ClientState::DisconnectingFromMasterServer:
      return "DisconnectingFromMasterServer";
    case ClientState::Disconnected:
      return "Disconnected";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new state lacks its case.
  return "Unknown";
}

}  // namespace brimhold
