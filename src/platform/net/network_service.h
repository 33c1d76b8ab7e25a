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
#include "platform/net/net_connection.h"
#include "platform/net/net_messaging.h"
#include "platform/net/net_room.h"
#include "platform/net/net_streams.h"
#include "platform/net/net_view.h"
#include "platform/net/protocol/messages.h"
#include "platform/net/room_types.h"
#include "platform/net/stream_receiver.h"

namespace brimhold {

// The multiplayer client of one client context, and the façade over its four concerns:
// connection and lobby (NetConnection), room state (NetRoom), events, calls and networked
// objects (NetMessaging) and the flow of streams (NetStreams). A component asks its context
// for the concern it uses; what drives a whole client (the frame loop, tests, benchmarks,
// the bot swarm) holds the façade. Nothing happens between calls to Service(); every
// callback runs there.
class NetworkService final : public NetConnection, public NetRoom, public NetMessaging, public NetStreams {
public:
  NetworkService();
  ~NetworkService();
  NetworkService(const NetworkService&) = delete;
  NetworkService& operator=(const NetworkService&) = delete;

  // The service of the current client context.
  static NetworkService& Instance();

  Registration AddCallbackTarget(NetCallbacks& target) override;

  // ---- connection and lobby ----
  ServerSettings& Settings() override { return settings_; }
  void SetRegionServer(const std::string& region, std::string host, std::uint16_t port) override;
  void SetClock(std::function<double()> seconds) override;
  bool AutoJoinLobby() const override { return autoJoinLobby_; }
  void SetAutoJoinLobby(bool join) override { autoJoinLobby_ = join; }

  bool ConnectUsingSettings() override;
  bool ConnectUsingSettings(const ServerSettings& settings) override;
  bool ConnectToRegion(const std::string& region) override;
  void Disconnect() override;
  bool ReconnectAndRejoin() override;
  void Service() override;

  ClientState State() const override { return state_; }
  bool IsConnected() const override;
  bool IsConnectedAndReady() const override;
  bool InLobby() const override { return state_ == ClientState::JoinedLobby; }
  const std::string& CloudRegion() const override { return connectedRegion_; }

  bool OfflineMode() const override { return offline_; }
  bool SetOfflineMode(bool offline) override;

  const std::string& NickName() const override { return nickName_; }
  void SetNickName(std::string nickName) override;
  const std::string& UserId() const override { return userId_; }
  void SetUserId(std::string userId) override { userId_ = std::move(userId); }

  bool JoinLobby() override;
  bool LeaveLobby() override;
  const std::vector<RoomListing>& RoomList() const override { return roomList_; }
  int CountOfPlayersOnMaster() const override { return playersOnMaster_; }
  int CountOfPlayersInRooms() const override { return playersInRooms_; }
  int CountOfRooms() const override { return static_cast<int>(roomList_.size()); }

  bool CreateRoom(const std::string& name, const RoomOptions& options) override;
  bool JoinRoom(const std::string& name) override;
  bool JoinRandomRoom(const PropertyTable& expected = {}) override;
  bool JoinOrCreateRoom(const PropertyTable& expected, const std::string& name, const RoomOptions& options) override;
  bool RejoinRoom(const std::string& name) override;
  bool LeaveRoom(bool becomeInactive = false) override;
  bool FindFriends(const std::vector<std::string>& userIds) override;
  const std::vector<FriendInfo>& FriendList() const override { return friends_; }

  std::int32_t ServerTimestamp() const override;
  int RoundTripTime() const override { return static_cast<int>(rttMs_ + 0.5); }

  // ---- room state ----
  bool InRoom() const override { return room_.has_value(); }
  const CurrentRoom* Room() const override { return room_ ? &*room_ : nullptr; }
  const std::vector<RoomMember>& PlayerList() const override { return members_; }
  const RoomMember* FindPlayer(std::int32_t actor) const override;
  const RoomMember* LocalPlayer() const override { return FindPlayer(localActor_); }
  std::int32_t LocalActorNumber() const override { return localActor_; }
  bool IsMasterClient() const override { return InRoom() && masterActor_ == localActor_; }
  const RoomMember* MasterClient() const override { return FindPlayer(masterActor_); }
  std::int32_t MasterClientActor() const override { return masterActor_; }

  bool SetRoomProperties(const PropertyTable& changes) override;
  bool SetPlayerProperties(const PropertyTable& changes) override;
  bool CloseConnection(std::int32_t actor) override;

  // ---- events, calls and networked objects ----
  bool RaiseEvent(std::uint8_t code, const Value& payload, const RaiseEventOptions& options) override;
  Registration AddEventCallback(EventCallback callback) override;

  NetView* Instantiate(const std::string& templateName, Vec3 position, Quat rotation, std::uint8_t group = 0,
                       ValueArray data = {}) override;
  bool Destroy(NetView& view) override;
  NetView* FindView(std::int32_t viewId) override;
  NetView& AddSceneView(std::int32_t viewId) override;
  void RemoveSceneView(std::int32_t viewId) override;
  void SetPrefabPool(NetPrefabPool* pool) override { pool_ = pool; }
  void SendRpc(NetView& view, const std::string& method, RpcTarget target, ValueArray args, bool ownerOnly) override;

  // ---- streams and the incoming queue ----
  int SerializationRate() const override { return serializationRate_; }
  void SetSerializationRate(int perSecond) override;
  bool IsMessageQueueRunning() const override { return queueRunning_; }
  void SetMessageQueueRunning(bool running) override { queueRunning_ = running; }

  // ---- traffic counters, for tests and measurements ----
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
