#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/net_callback_source.h"
#include "platform/net/room_types.h"

namespace brimhold {

class ClientContext;

// The room the client is in.
struct CurrentRoom {
  std::string Name;
  int MaxPlayers = 0;
  bool IsOpen = true;
  bool IsVisible = true;
  std::int32_t PlayerTtlMs = 0;
  std::vector<std::string> LobbyKeys;
  PropertyTable CustomProperties;
  std::vector<std::string> MemberKeys;  // room properties every member may write
};

// The state of the room the client is in: the room and player properties, the members
// and which of them is the master client.
class NetRoom : public NetCallbackSource {
public:
  // The room of a client context, and of the current one.
  static NetRoom& Of(ClientContext& context);
  static NetRoom& Current();

  virtual bool InRoom() const = 0;
  // Null when not in a room.
  virtual const CurrentRoom* Room() const = 0;
  virtual const std::vector<RoomMember>& PlayerList() const = 0;
  virtual const RoomMember* FindPlayer(std::int32_t actor) const = 0;
  virtual const RoomMember* LocalPlayer() const = 0;
  virtual std::int32_t LocalActorNumber() const = 0;
  virtual bool IsMasterClient() const = 0;
  virtual const RoomMember* MasterClient() const = 0;
  virtual std::int32_t MasterClientActor() const = 0;

  // Changed keys only; a null value removes the key. Visible to own reads at once; the
  // echo fires the properties-changed callback on every client, the writer included.
  virtual bool SetRoomProperties(const PropertyTable& changes) = 0;
  virtual bool SetPlayerProperties(const PropertyTable& changes) = 0;  // the local player's
  // Master client only; the closed client is told DisconnectByServerLogic.
  virtual bool CloseConnection(std::int32_t actor) = 0;

protected:
  ~NetRoom() = default;
};

}  // namespace brimhold
