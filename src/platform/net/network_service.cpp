/*
 * Carries out what the game asks of its client: connecting, entering and leaving rooms, changing
 * properties and raising events. A request is checked against state_, offline_ and room_, then
 * encoded and handed to transport_ through SendBytes. Its return value says only whether the
 * request was accepted or sent; the outcome arrives later as a callback. Offline mode takes the
 * same calls but answers them locally, deferring the callback so that it never runs inside the
 * call that caused it. A connection must be up and ready before a room can be joined, and offline
 * mode can start only while the transport is inactive.
 */
#include "platform/net/network_service.h"

#include <algorithm>
#include <chrono>

#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace brimhold {

namespace proto = protocol;

namespace {
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

NetworkService::NetworkService() : clock_(SteadySeconds) {}

NetworkService::~NetworkService() {
  // The flush pushes the queued disconnect out now, since nothing services the transport once it
  // is destroyed.
  if (transport_.Active()) {
    transport_.Disconnect();
    transport_.Flush();
  }
}

NetworkService& NetworkService::Instance() { return ClientContext::Current().Get<NetworkService>(); }

// Each concern is the context's one service, seen through one interface.
NetConnection& NetConnection::Of(ClientContext& context) { return context.Get<NetworkService>(); }
NetConnection& NetConnection::Current() { return NetworkService::Instance(); }
NetRoom& NetRoom::Of(ClientContext& context) { return context.Get<NetworkService>(); }
NetRoom& NetRoom::Current() { return NetworkService::Instance(); }
NetMessaging& NetMessaging::Of(ClientContext& context) { return context.Get<NetworkService>(); }
NetMessaging& NetMessaging::Current() { return NetworkService::Instance(); }
NetStreams& NetStreams::Of(ClientContext& context) { return context.Get<NetworkService>(); }
NetStreams& NetStreams::Current() { return NetworkService::Instance(); }

void NetworkService::SetRegionServer(const std::string& region, std::string host, std::uint16_t port) {
  regionServers_[region] = {std::move(host), port};
}

void NetworkService::SetClock(std::function<double()> seconds) {
  // An empty function restores the steady clock, so Now() never calls an empty std::function,
  // which would throw.
  clock_ = seconds ? std::move(seconds) : std::function<double()>(SteadySeconds);
}

// Out-of-range rates are pulled to the nearest bound: 0 becomes 1 and 100 becomes 60.
void NetworkService::SetSerializationRate(int perSecond) { serializationRate_ = std::clamp(perSecond, 1, 60); }

std::uint32_t NetworkService::NowMs() const {
  // Going through 64 bits makes the count wrap modulo 2^32 after about 49.7 days; casting a double
  // that is too large straight to 32 bits would be undefined.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(Now() * 1000.0));
}

bool NetworkService::SendBytes(std::uint8_t channel, const std::vector<std::uint8_t>& bytes) {
  // A message of exactly kMaxMessageBytes still passes. Refusing a larger one here leaves the
  // connection untouched, and messagesSent counts only what the transport accepted.
  if (bytes.size() > proto::kMaxMessageBytes) {
    LogError("Message of " + std::to_string(bytes.size()) + " bytes not sent: over the limit of " +
             std::to_string(proto::kMaxMessageBytes));
    return false;
  }
  const bool sent = transport_.Send(channel, bytes);
  if (sent) ++stats_.messagesSent;
  return sent;
}

// Broader than IsConnectedAndReady: transitional states such as Joining, Leaving and
// DisconnectingFromMasterServer count as connected too.
bool NetworkService::IsConnected() const {
  return offline_ || (state_ != ClientState::PeerCreated && state_ != ClientState::Disconnected &&
                      state_ != ClientState::ConnectingToMasterServer && state_ != ClientState::Authenticating);
}

bool NetworkService::IsConnectedAndReady() const {
  if (offline_) return true;
  switch (state_) {
    case ClientState::ConnectedToMasterServer:
    case ClientState::JoinedLobby:
    case ClientState::Joined:
      return true;
    default:
      return false;
  }
}

// Both tests matter: while LeaveRoom waits for the server, room_ is still set but the state is
// Leaving, and nothing more may be sent to the room.
bool NetworkService::CanSendInRoom() const { return InRoom() && state_ == ClientState::Joined; }

// ---- connection ----

bool NetworkService::ConnectUsingSettings() { return ConnectUsingSettings(settings_); }

bool NetworkService::ConnectUsingSettings(const ServerSettings& settings) {
  settings_ = settings;
  return Connect(settings_.Host, settings_.Port);
}

bool NetworkService::ConnectToRegion(const std::string& region) {
  if (region.empty()) return false;
  settings_.Region = region;
  const auto found = regionServers_.find(region);
  // A region without a registered server falls back to the host in the settings, though the region
  // name is still recorded there.
  if (found != regionServers_.end()) return Connect(found->second.first, found->second.second);
  return Connect(settings_.Host, settings_.Port);
}

bool NetworkService::Connect(const std::string& host, std::uint16_t port) {
  if (offline_) {
    LogWarning("Cannot connect while in offline mode.");
    return false;
  }
  if (state_ != ClientState::PeerCreated && state_ != ClientState::Disconnected) {
    LogWarning(std::string("Connect refused in state ") + ToString(state_));
    return false;
  }
  std::string error;
  if (!transport_.Connect(host, port, &error)) {
    LogError("Connecting failed: " + error);
    return false;
  }
  // Stored only once the transport has accepted the attempt, because ReconnectAndRejoin dials this
  // address again. A failed attempt keeps the earlier address and state.
  host_ = host;
  port_ = port;
  disconnectRequested_ = false;
  state_ = ClientState::ConnectingToMasterServer;
  return true;
}

void NetworkService::Disconnect() {
  if (offline_) {
    SetOfflineMode(false);
    return;
  }
  if (!transport_.Active()) return;
  if (state_ == ClientState::ConnectingToMasterServer || redirect_) {
    // ENet drops a connection still being made without a disconnect event (a redirect's
    // may be either; the owner times out a peer it has not seated).
    redirect_.reset();
    transport_.Drop();
    ClearRoom();
    state_ = ClientState::Disconnected;
    Defer([this] { Notify([](NetCallbacks& t) { t.OnDisconnected(DisconnectCause::DisconnectByClientLogic); }); });
    return;
  }
  disconnectRequested_ = true;
  // Unlike the dropped connection above, this one ends with a transport event, so OnDisconnected
  // is not deferred here.
  state_ = ClientState::DisconnectingFromMasterServer;
  transport_.Disconnect();
  transport_.Flush();
}

bool NetworkService::ReconnectAndRejoin() {
  if (lastRoomName_.empty() || rejoinToken_.empty() || host_.empty()) return false;
  if (!Connect(host_, port_)) return false;
  // Set after Connect succeeds, so a refused attempt leaves no rejoin waiting for some later
  // connection.
  rejoinOnWelcome_ = true;
  return true;
}

bool NetworkService::SetOfflineMode(bool offline) {
  if (offline == offline_) return true;
  if (offline && transport_.Active()) {
    LogWarning("Offline mode can only be set while disconnected.");
    return false;
  }
  if (!offline) {
    // Leaving offline mode discards the offline room and reports a normal disconnect; the client
    // then stands where Connect accepts it.
    ClearRoom();
    offline_ = false;
    state_ = ClientState::Disconnected;
    Defer([this] { Notify([](NetCallbacks& t) { t.OnDisconnected(DisconnectCause::DisconnectByClientLogic); }); });
    return true;
  }
  offline_ = true;
  state_ = ClientState::ConnectedToMasterServer;
  Defer([this] { Notify([](NetCallbacks& t) { t.OnConnectedToMaster(); }); });
  return true;
}

void NetworkService::SetNickName(std::string nickName) {
  nickName_ = std::move(nickName);
  // The local member entry changes at once, without waiting for the server. The name is sent only
  // in a ready state.
  if (RoomMember* me = FindMember(localActor_)) me->NickName = nickName_;
  if (!offline_ && IsConnectedAndReady()) Send(proto::SetNickname{nickName_});
}

// ---- lobby and matchmaking ----

bool NetworkService::JoinLobby() {
  if (offline_ || InRoom() || state_ != ClientState::ConnectedToMasterServer) return false;
  state_ = ClientState::JoiningLobby;
  return Send(proto::JoinLobby{});
}

bool NetworkService::LeaveLobby() {
  if (state_ != ClientState::JoinedLobby) return false;
  // Leaving takes effect locally without waiting for an answer, whereas JoinLobby stays in
  // JoiningLobby until the server replies.
  state_ = ClientState::ConnectedToMasterServer;
  Send(proto::LeaveLobby{});
  Defer([this] { Notify([](NetCallbacks& t) { t.OnLeftLobby(); }); });
  return true;
}

// Gate for the online joins: it moves the state to Joining, so a second join is refused while one
// is pending. stateBeforeJoin_ keeps whether the join began in the lobby or on the master server.
bool NetworkService::StartJoin() {
  if (InRoom() || state_ == ClientState::Joining || !IsConnectedAndReady()) return false;
  stateBeforeJoin_ = state_;
  state_ = ClientState::Joining;
  return true;
}

bool NetworkService::CreateRoom(const std::string& name, const RoomOptions& options) {
  if (offline_) {
    EnterOfflineRoom(name, options);
    return true;
  }
  return StartJoin() && Send(proto::CreateRoom{name, options});
}

bool NetworkService::JoinRoom(const std::string& name) {
  if (offline_) {
    EnterOfflineRoom(name, {});
    return true;
  }
  // The name is tested first, so an empty one is refused before StartJoin changes the state.
  return !name.empty() && StartJoin() && Send(proto::JoinRoom{name});
}

bool NetworkService::JoinRandomRoom(const PropertyTable& expected) {
  if (offline_) {
    EnterOfflineRoom({}, {});
    return true;
  }
  return StartJoin() && Send(proto::JoinRandomRoom{expected});
}

bool NetworkService::JoinOrCreateRoom(const PropertyTable& expected, const std::string& name,
                                      const RoomOptions& options) {
  if (offline_) {
    EnterOfflineRoom(name, options);
    return true;
  }
  return StartJoin() && Send(proto::JoinOrCreateRoom{expected, name, options});
}

bool NetworkService::RejoinRoom(const std::string& name) {
  if (offline_ || name != lastRoomName_ || rejoinToken_.empty()) return false;
  return StartJoin() && Send(proto::RejoinRoom{name, rejoinToken_});
}

bool NetworkService::LeaveRoom(bool becomeInactive) {
  if (!InRoom()) return false;
  if (offline_) {
    ClearRoom();
    Defer([this] { Notify([](NetCallbacks& t) { t.OnLeftRoom(); }); });
    return true;
  }
  // Leaving for good forgets the token, after which RejoinRoom and ReconnectAndRejoin both refuse.
  // With becomeInactive it is kept for a later rejoin.
  if (!becomeInactive) rejoinToken_.clear();
  state_ = ClientState::Leaving;
  return Send(proto::LeaveRoom{becomeInactive});
}

bool NetworkService::FindFriends(const std::vector<std::string>& userIds) {
  if (offline_ || !IsConnectedAndReady()) return false;
  return Send(proto::FindFriends{userIds});
}

// ---- the current room ----

const RoomMember* NetworkService::FindPlayer(std::int32_t actor) const {
  for (const RoomMember& m : members_)
    if (m.ActorNumber == actor) return &m;
  return nullptr;
}

RoomMember* NetworkService::FindMember(std::int32_t actor) {
  // Casting const away is valid because this method is non-const, so members_ is itself
  // modifiable.
  return const_cast<RoomMember*>(std::as_const(*this).FindPlayer(actor));
}

void NetworkService::ApplyToTable(PropertyTable& table, const PropertyTable& changes) {
  for (const auto& entry : changes.Entries()) {
    // A null value deletes its key: {a: 1, b: 2} changed by {a: null, c: 3} becomes {b: 2, c: 3}.
    if (entry.value.IsNull())
      table.Remove(entry.key);
    else
      table.Set(entry.key, entry.value);
  }
}

bool NetworkService::SetRoomProperties(const PropertyTable& changes) {
  if (!InRoom() || changes.Empty()) return false;
  ApplyToTable(room_->CustomProperties, changes);
  if (offline_) {
    // changes is captured by value because the caller's table may be gone when the deferred action
    // runs.
    Defer([this, changes] { Notify([&](NetCallbacks& t) { t.OnRoomPropertiesUpdate(changes); }); });
    return true;
  }
  return Send(proto::SetProperties{proto::kRoomActor, changes});
}

bool NetworkService::SetPlayerProperties(const PropertyTable& changes) {
  RoomMember* me = FindMember(localActor_);
  if (!me || changes.Empty()) return false;
  ApplyToTable(me->CustomProperties, changes);
  if (offline_) {
    Defer([this, changes] {
      // Looked up again at delivery, since the room may have been left since and the earlier
      // pointer would dangle.
      if (const RoomMember* self = LocalPlayer())
        Notify([&](NetCallbacks& t) { t.OnPlayerPropertiesUpdate(*self, changes); });
    });
    return true;
  }
  return Send(proto::SetProperties{localActor_, changes});
}

bool NetworkService::CloseConnection(std::int32_t actor) {
  if (!IsMasterClient() || offline_) {
    LogWarning("CloseConnection: only the master client may close a connection.");
    return false;
  }
  return Send(proto::CloseConnection{actor});
}

bool NetworkService::RaiseEvent(std::uint8_t code, const Value& payload, const RaiseEventOptions& options) {
  if (offline_) return InRoom();  // the raiser handles its own event
  if (!CanSendInRoom()) return false;
  proto::RaiseEvent message;
  message.code = code;
  message.payload = payload;
  // Explicit targets override the group: with TargetActors {2, 5}, Receivers is ignored and
  // Targets is sent.
  message.receivers = options.TargetActors.empty() ? static_cast<proto::ReceiverGroup>(options.Receivers)
                                                   : proto::ReceiverGroup::Targets;
  message.targets = options.TargetActors;
  message.cache = static_cast<proto::CacheOp>(options.CachingOption);
  return Send(message);
}

// The list keeps a bare pointer, so the target must outlive its registration.
Registration NetworkService::AddCallbackTarget(NetCallbacks& target) { return targets_.Add(&target); }

Registration NetworkService::AddEventCallback(EventCallback callback) {
  return eventCallbacks_.Add(std::move(callback));
}

// ---- offline mode ----

void NetworkService::EnterOfflineRoom(const std::string& name, const RoomOptions& options) {
  if (InRoom()) return;
  // Builds the message a server would send after a join, so that offline rooms go through the same
  // EnterRoom. Actor 1 is both player and master, which makes IsMasterClient() true, and
  // maxPlayers is forced to 1 whatever the options say.
  proto::JoinedRoom joined;
  joined.name = name.empty() ? "offline room" : name;
  joined.actor = 1;
  joined.masterActor = 1;
  joined.created = true;
  joined.options = options;
  joined.options.maxPlayers = 1;
  joined.members.push_back({1, nickName_, userId_, {}, true});
  EnterRoom(joined);
}

// ---- time ----

std::int32_t NetworkService::ServerTimestamp() const {
  if (offline_ || !haveClock_) return static_cast<std::int32_t>(NowMs());
  // The sum is taken in 64 bits and then wrapped: local 4294967290 with offset 10 gives 4, and
  // local 1000 with offset -3000 gives -2000. Compare timestamps by their difference, not by size.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(NowMs() + static_cast<std::int64_t>(serverOffsetMs_)));
}

NetworkService::Stats NetworkService::GetStats() const {
  // Byte totals live in the transport and are filled into a copy, so those fields of stats_ itself
  // are not kept current here.
  Stats stats = stats_;
  stats.bytesSent = transport_.BytesSent();
  stats.bytesReceived = transport_.BytesReceived();
  return stats;
}

}  // namespace brimhold
