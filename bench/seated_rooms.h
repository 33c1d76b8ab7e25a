#pragma once

// Players seated straight into the room logic, without sockets: rooms of players who each
// have a player body ("rgf") to stream, the first of each room its creator. Rooms on a map
// ("LevelName") have every body placed at one point of it.

#include <string>
#include <utility>
#include <vector>

#include "platform/net/protocol/messages.h"
#include "server/server_logic.h"

namespace brimhold {

// Room logic's output thrown away: for figures of the logic alone.
class NullOutbox : public server::Outbox {
public:
  void Send(server::PeerId, std::uint8_t, std::vector<std::uint8_t>) override {}
  void Disconnect(server::PeerId, protocol::DisconnectCause) override {}
};

struct SeatedPlayer {
  server::PeerId peer = 0;
  std::int32_t view = 0;  // the player body's view
};

inline std::vector<SeatedPlayer> SeatPlayers(server::ServerLogic& logic, int rooms, int players, std::uint32_t now,
                                             const std::string& map = "", Vec3 at = {}) {
  using namespace protocol;
  RoomOptions options;
  if (!map.empty()) options.properties.Set("LevelName", Value(map));
  std::vector<SeatedPlayer> seated;
  server::PeerId next = 1;
  for (int r = 0; r < rooms; ++r)
    for (int p = 0; p < players; ++p) {
      const server::PeerId peer = next++;
      logic.OnConnect(peer, now);
      logic.OnReceive(peer, kReliableChannel, EncodeMessage(Hello{kProtocolVersion, "bench", "1", "p", ""}), now);
      const std::string room = "room" + std::to_string(r);
      logic.OnReceive(peer, kReliableChannel,
                      p == 0 ? EncodeMessage(CreateRoom{room, options}) : EncodeMessage(JoinRoom{room}), now);
      const std::int32_t view = (p + 1) * kViewsPerActor + 1;
      logic.OnReceive(peer, kReliableChannel, EncodeMessage(Instantiate{view, "rgf", at, {}, 0, {}}), now);
      seated.push_back({peer, view});
    }
  return seated;
}

}  // namespace brimhold
