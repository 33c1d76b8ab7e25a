#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/client_state.h"
#include "platform/net/game_version.h"
#include "platform/net/net_callback_source.h"
#include "platform/net/room_types.h"

namespace brimhold {

class ClientContext;

// Where and as what to connect. Players of different AppId or AppVersion never meet.
struct ServerSettings {
  std::string AppId = "brimhold";
  std::string AppVersion{GameVersion};
  std::string Host = "127.0.0.1";
  std::uint16_t Port = 5055;
  std::string Region = "eu";
};

// The network client's connection and lobby: settings, connecting and reconnecting,
// offline mode, the player's name, the room list, matchmaking, friends and server time.
// Service() polls the socket and delivers everything that arrived; the frame loop calls
// it through its network-dispatch hook, and every callback runs there.
class NetConnection : public NetCallbackSource {
public:
  // The connection of a client context, and of the current one.
  static NetConnection& Of(ClientContext& context);
  static NetConnection& Current();

  // ---- settings ----
  virtual ServerSettings& Settings() = 0;
  // The server of a region; regions without one use Settings().Host and Port.
  virtual void SetRegionServer(const std::string& region, std::string host, std::uint16_t port) = 0;
  // Seconds on the client's clock (the frame loop's real time); a steady clock by default.
  virtual void SetClock(std::function<double()> seconds) = 0;
  virtual bool AutoJoinLobby() const = 0;
  virtual void SetAutoJoinLobby(bool join) = 0;

  // ---- connection ----
  virtual bool ConnectUsingSettings() = 0;
  virtual bool ConnectUsingSettings(const ServerSettings& settings) = 0;
  virtual bool ConnectToRegion(const std::string& region) = 0;
  virtual void Disconnect() = 0;
  // After a lost connection: connect again and take the same slot in the same room, with
  // the token the server issued at join. False when there is nothing to rejoin.
  virtual bool ReconnectAndRejoin() = 0;
  // Polls the socket and delivers everything that arrived; sends streams when due.
  virtual void Service() = 0;

  virtual ClientState State() const = 0;
  virtual bool IsConnected() const = 0;
  virtual bool IsConnectedAndReady() const = 0;
  virtual bool InLobby() const = 0;
  virtual const std::string& CloudRegion() const = 0;

  virtual bool OfflineMode() const = 0;
  // Only while disconnected. On: a connected state with no server, rooms of one member.
  virtual bool SetOfflineMode(bool offline) = 0;

  virtual const std::string& NickName() const = 0;
  virtual void SetNickName(std::string nickName) = 0;
  virtual const std::string& UserId() const = 0;
  virtual void SetUserId(std::string userId) = 0;

  // ---- lobby and matchmaking ----
  virtual bool JoinLobby() = 0;
  virtual bool LeaveLobby() = 0;
  virtual const std::vector<RoomListing>& RoomList() const = 0;
  virtual int CountOfPlayersOnMaster() const = 0;
  virtual int CountOfPlayersInRooms() const = 0;
  virtual int CountOfRooms() const = 0;

  virtual bool CreateRoom(const std::string& name, const RoomOptions& options) = 0;
  virtual bool JoinRoom(const std::string& name) = 0;
  virtual bool JoinRandomRoom(const PropertyTable& expected = {}) = 0;
  // Joins a random room that matches expected, or creates name with options when none can
  // be joined, as one request: clients that ask at once share a room. A failure reports
  // OnCreateRoomFailed.
  virtual bool JoinOrCreateRoom(const PropertyTable& expected, const std::string& name, const RoomOptions& options) = 0;
  virtual bool RejoinRoom(const std::string& name) = 0;
  // becomeInactive keeps the slot for a rejoin within the room's player time to live.
  virtual bool LeaveRoom(bool becomeInactive = false) = 0;
  virtual bool FindFriends(const std::vector<std::string>& userIds) = 0;
  virtual const std::vector<FriendInfo>& FriendList() const = 0;

  // ---- time ----
  // Server time in milliseconds, wrapping at 32 bits, estimated from round trips.
  virtual std::int32_t ServerTimestamp() const = 0;
  virtual int RoundTripTime() const = 0;

protected:
  ~NetConnection() = default;
};

}  // namespace brimhold
