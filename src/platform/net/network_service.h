#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/callback_list.h"
#include "platform/net/client_state.h"
#include "platform/net/client_transport.h"
#include "platform/net/net_callbacks.h"
#include "platform/net/net_view.h"
#include "platform/net/protocol/messages.h"
#include "platform/net/room_types.h"
#include "platform/net/stream_receiver.h"

namespace brimhold {

// Where and as what to connect. Players of different AppId or AppVersion never meet.
struct ServerSettings {
  std::string AppId = "brimhold";
  std::string AppVersion = "3.345";
  std::string Host = "127.0.0.1";
  std::uint16_t Port = 5055;
  std::string Region = "eu";
};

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

// The multiplayer client of one client context: connection, lobby, rooms, properties,
// events, remote calls, networked objects and their streams, server time, offline mode and
// the pausable queue of room messages. Nothing happens between calls to Service(), which
// the frame loop calls through its network-dispatch hook; every callback runs there.
class NetworkService {
public:
  NetworkService();
  ~NetworkService();
  NetworkService(const NetworkService&) = delete;
  NetworkService& operator=(const NetworkService&) = delete;

  // The service of the current client context.
  static NetworkService& Instance();

  // ---- settings ----
  ServerSettings& Settings() { return settings_; }
  // The server of a region; regions without one use Settings().Host and Port.
  void SetRegionServer(const std::string& region, std::string host, std::uint16_t port);
  // Seconds on the client's clock (the frame loop's real time); a steady clock by default.
  void SetClock(std::function<double()> seconds);
  int SerializationRate() const { return serializationRate_; }
  void SetSerializationRate(int perSecond);
  bool AutoJoinLobby() const { return autoJoinLobby_; }
  void SetAutoJoinLobby(bool join) { autoJoinLobby_ = join; }

  // ---- connection ----
  bool ConnectUsingSettings();
  bool ConnectUsingSettings(const ServerSettings& settings);
  bool ConnectToRegion(const std::string& region);
  void Disconnect();
  // After a lost connection: connect again and take the same slot in the same room, with
  // the token the server issued at join. False when there is nothing to rejoin.
  bool ReconnectAndRejoin();
  // Polls the socket and delivers everything that arrived; sends streams when due.
  void Service();

  ClientState State() const { return state_; }
  bool IsConnected() const;
  bool IsConnectedAndReady() const;
  bool InLobby() const { return state_ == ClientState::JoinedLobby; }
  bool InRoom() const { return room_.has_value(); }
  const std::string& CloudRegion() const { return connectedRegion_; }

  bool OfflineMode() const { return offline_; }
  // Only while disconnected. On: a connected state with no server, rooms of one member.
  bool SetOfflineMode(bool offline);

  const std::string& NickName() const { return nickName_; }
  void SetNickName(std::string nickName);
  const std::string& UserId() const { return userId_; }
  void SetUserId(std::string userId) { userId_ = std::move(userId); }

  // ---- lobby and matchmaking ----
  bool JoinLobby();
  bool LeaveLobby();
  const std::vector<RoomListing>& RoomList() const { return roomList_; }
  int CountOfPlayersOnMaster() const { return playersOnMaster_; }
  int CountOfPlayersInRooms() const { return playersInRooms_; }
  int CountOfRooms() const { return static_cast<int>(roomList_.size()); }

  bool CreateRoom(const std::string& name, const RoomOptions& options);
  bool JoinRoom(const std::string& name);
  bool JoinRandomRoom(const PropertyTable& expected = {});
  // Joins a random room that matches expected, or creates name with options when none can
  // be joined, as one request: clients that ask at once share a room. A failure reports
  // OnCreateRoomFailed.
  bool JoinOrCreateRoom(const PropertyTable& expected, const std::string& name, const RoomOptions& options);
  bool RejoinRoom(const std::string& name);
  // becomeInactive keeps the slot for a rejoin within the room's player time to live.
  bool LeaveRoom(bool becomeInactive = false);
  bool FindFriends(const std::vector<std::string>& userIds);
  const std::vector<FriendInfo>& FriendList() const { return friends_; }

  // ---- the current room ----
  const CurrentRoom* Room() const { return room_ ? &*room_ : nullptr; }
  const std::vector<RoomMember>& PlayerList() const { return members_; }
  const RoomMember* FindPlayer(std::int32_t actor) const;
  const RoomMember* LocalPlayer() const { return FindPlayer(localActor_); }
  std::int32_t LocalActorNumber() const { return localActor_; }
  bool IsMasterClient() const { return InRoom() && masterActor_ == localActor_; }
  const RoomMember* MasterClient() const { return FindPlayer(masterActor_); }
  std::int32_t MasterClientActor() const { return masterActor_; }

  // Changed keys only; a null value removes the key. Visible to own reads at once; the
  // echo fires the properties-changed callback on every client, the writer included.
  bool SetRoomProperties(const PropertyTable& changes);
  bool SetPlayerProperties(const PropertyTable& changes);  // the local player's
  // Master client only; the closed client is told DisconnectByServerLogic.
  bool CloseConnection(std::int32_t actor);

  // Reliable. In offline mode nothing is sent: the raiser calls its own handler.
  bool RaiseEvent(std::uint8_t code, const Value& payload, const RaiseEventOptions& options);

  Registration AddCallbackTarget(NetCallbacks& target);
  Registration AddEventCallback(EventCallback callback);

  // ---- networked objects ----
  // Creates the view here at once (OnInstantiate fires) and on every other client, late
  // joiners included; null when not in a room or over the object limit.
  NetView* Instantiate(const std::string& templateName, Vec3 position, Quat rotation, std::uint8_t group = 0,
                       ValueArray data = {});
  bool Destroy(NetView& view);  // owner only
  NetView* FindView(std::int32_t viewId);
  // Views placed in the scene (ids 1..999), driven by the master client.
  NetView& AddSceneView(std::int32_t viewId);
  void RemoveSceneView(std::int32_t viewId);
  void SetPrefabPool(NetPrefabPool* pool) { pool_ = pool; }
  void SendRpc(NetView& view, const std::string& method, RpcTarget target, ValueArray args, bool ownerOnly);

  // ---- time ----
  // Server time in milliseconds, wrapping at 32 bits, estimated from round trips.
  std::int32_t ServerTimestamp() const;
  int RoundTripTime() const { return static_cast<int>(rttMs_ + 0.5); }

  // ---- incoming queue ----
  // Paused: room traffic (properties, events, calls, instantiations, streams, joins and
  // leaves) is held in order; connection, lobby and matchmaking answers still arrive.
  bool IsMessageQueueRunning() const { return queueRunning_; }
  void SetMessageQueueRunning(bool running) { queueRunning_ = running; }

  struct Stats {
    std::uint64_t reliableReceived = 0;
    std::uint64_t streamBatchesReceived = 0;
    std::uint64_t streamEntriesReceived = 0;
    std::uint64_t streamDeltasReceived = 0;     // entries that came as deltas
    std::uint64_t streamEntriesUnresolved = 0;  // deltas whose base was not here, dropped
    std::uint64_t messagesSent = 0;
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesReceived = 0;
  };
  Stats GetStats() const;

private:
  friend class NetDispatch;
  double Now() const { return clock_(); }
  std::uint32_t NowMs() const;
  bool Connect(const std::string& host, std::uint16_t port);
  template <class M> bool Send(const M& message) {
    return SendBytes(M::kOp == protocol::OpCode::StreamUpdate ? protocol::kStreamChannel : protocol::kReliableChannel,
                     protocol::EncodeMessage(message));
  }
  bool SendBytes(std::uint8_t channel, const std::vector<std::uint8_t>& bytes);
  bool StartJoin();  // refuses when in a room or not ready
  bool CanSendInRoom() const;

  // incoming (network_dispatch.cpp)
  void PollTransport();
  void OnTransportEvent(ClientTransport::Event& event);
  void Receive(std::vector<std::uint8_t> bytes);
  void Handle(const std::vector<std::uint8_t>& bytes);  // never throws
  void Dispatch(const std::vector<std::uint8_t>& bytes);
  void DrainHeld();
  void OnConnectionLost(DisconnectCause cause);

  // A join that another server process answers (network_redirect.cpp): the client leaves
  // this server, connects to the owner and joins there with the owner's ticket, all while
  // it stays "joining".
  struct PendingRedirect {
    protocol::OpCode request = protocol::OpCode::JoinRoom;
    std::string host;
    std::uint16_t port = 0;
    std::string room, ticket;
    bool reconnecting = false;  // the old connection is gone, the new one on its way
  };
  void FollowRedirect(const protocol::Redirect& redirect);
  bool ContinueRedirect();  // on the old connection's end; false: no redirect to follow
  void JoinAfterRedirect();
  protocol::OpCode EndRedirect();  // a refused ticket join: the request the game made

  // room state
  void EnterRoom(const protocol::JoinedRoom& joined);
  void ClearRoom();
  void ApplyToTable(PropertyTable& table, const PropertyTable& changes);
  // Whether sender may change these room properties: the master client, or keys open to all.
  bool MayWriteRoom(std::int32_t sender, const PropertyTable& changes) const;
  // An object of ours the room replays after a rejoin: the game makes its objects anew, so
  // the old one goes for everyone.
  void DropReplayedView(std::int32_t viewId);
  RoomMember* FindMember(std::int32_t actor);
  void MarkMaster();
  // Null when the prefab pool refuses the template.
  NetView* CreateView(std::int32_t viewId, std::int32_t owner, const protocol::Instantiated& info);
  void DestroyView(std::int32_t viewId);
  std::int32_t NextViewId();

  // offline mode and deferred delivery
  void Defer(std::function<void()> action) { deferred_.push_back(std::move(action)); }
  void EnterOfflineRoom(const std::string& name, const RoomOptions& options);
  template <class G> void Notify(G&& call) {
    targets_.ForEach([&](NetCallbacks* t) { call(*t); });
  }

  void SerializeViews();
  void PingIfDue();

  ServerSettings settings_;
  std::map<std::string, std::pair<std::string, std::uint16_t>> regionServers_;
  std::function<double()> clock_;
  int serializationRate_ = 10;
  bool autoJoinLobby_ = true;

  ClientTransport transport_;
  ClientState state_ = ClientState::PeerCreated;
  std::string connectedRegion_;
  std::string host_;
  std::uint16_t port_ = 0;
  bool offline_ = false;
  bool disconnectRequested_ = false;
  bool rejoinOnWelcome_ = false;
  std::optional<PendingRedirect> redirect_;
  ClientState stateBeforeJoin_ = ClientState::ConnectedToMasterServer;
  std::string nickName_;
  std::string userId_;

  std::vector<RoomListing> roomList_;
  int playersOnMaster_ = 0, playersInRooms_ = 0;
  std::vector<FriendInfo> friends_;

  std::optional<CurrentRoom> room_;
  std::vector<RoomMember> members_;
  std::int32_t localActor_ = 0;
  std::int32_t masterActor_ = 0;
  std::string lastRoomName_;
  std::string rejoinToken_;
  std::map<std::int32_t, std::unique_ptr<NetView>> views_;
  std::map<std::int32_t, std::unique_ptr<NetView>> sceneViews_;
  std::int32_t lastViewSequence_ = 0;
  NetPrefabPool* pool_ = nullptr;

  CallbackList<NetCallbacks*> targets_;
  CallbackList<EventCallback> eventCallbacks_;
  std::vector<std::function<void()>> deferred_;

  bool queueRunning_ = true;
  std::deque<std::vector<std::uint8_t>> held_;
  StreamReceiver streamReceiver_;

  double nextSerializeAt_ = 0;
  double nextPingAt_ = 0;
  double rttMs_ = 0;
  bool haveClock_ = false;     // serverOffsetMs_ holds an estimate
  double serverOffsetMs_ = 0;  // server time = client ms + offset

  Stats stats_;
};

}  // namespace brimhold
