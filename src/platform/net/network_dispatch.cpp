// How the network service takes in what the server sends.

#include <algorithm>

#include "platform/log/guarded_call.h"
#include "platform/log/log.h"
#include "platform/net/identity_checks.h"
#include "platform/net/network_service.h"

namespace brimhold {

namespace proto = protocol;
using proto::OpCode;

namespace {
// Bounds the work of one Service call; events beyond it wait for the next call.
constexpr int kMaxEventsPerService = 10000;
// Past this count only stream batches are dropped. Other room messages are still queued, so the
// held queue can grow beyond it.
constexpr std::size_t kMaxHeldMessages = 20000;

// Messages of the room's own order: held while the queue is paused.
bool IsRoomTraffic(OpCode op) {
  switch (op) {
    case OpCode::PlayerJoined:
    case OpCode::PlayerLeft:
    case OpCode::MasterChanged:
    case OpCode::PropertiesChanged:
    case OpCode::EventRaised:
    case OpCode::RpcCalled:
    case OpCode::Instantiated:
    case OpCode::Destroyed:
    case OpCode::StreamBatch:
    case OpCode::NicknameChanged:
      return true;
    default:
      return false;
  }
}

RoomListing ToListing(const proto::RoomInfo& info) {
  return {info.name, info.playerCount, info.maxPlayers, info.isOpen, info.properties};
}
}  // namespace

void NetworkService::Service() {
  // The list is emptied before its actions run, so an action that defers another adds to a fresh
  // list and that one waits for the next call.
  auto deferred = std::exchange(deferred_, {});
  for (auto& action : deferred) action();
  // Held messages are older than anything still in the transport, so they are handled before
  // polling.
  if (queueRunning_) DrainHeld();
  PollTransport();
  if (CanSendInRoom()) SerializeViews();
  PingIfDue();
  // Last, after the handlers, the streams and the ping have had their chance to send.
  transport_.Flush();
}

void NetworkService::PollTransport() {
  ClientTransport::Event event;
  // The count is tested before Poll; the other way round, the event polled as the limit is reached
  // would be taken out and lost.
  for (int i = 0; i < kMaxEventsPerService && transport_.Poll(event); ++i) OnTransportEvent(event);
}

void NetworkService::OnTransportEvent(ClientTransport::Event& event) {
  using Type = ClientTransport::Event::Type;
  switch (event.type) {
    case Type::Connected:
      // What was kept from an earlier connection must not be used to resolve the deltas of this
      // one.
      streamReceiver_.Reset();
      // During a redirect the state is left as it was, so the hop to another server does not show
      // as a new login.
      if (!redirect_) state_ = ClientState::Authenticating;
      Send(proto::Hello{proto::kProtocolVersion, settings_.AppId, settings_.AppVersion, nickName_, userId_});
      break;
    case Type::Received:
      if (event.channel == proto::kReliableChannel) ++stats_.reliableReceived;
      Receive(std::move(event.bytes));
      break;
    case Type::Disconnected: {
      // A disconnect that belongs to a redirect ends here: the room is not cleared and
      // OnDisconnected does not fire.
      if (ContinueRedirect()) break;
      DisconnectCause cause = DisconnectCause::ClientTimeout;
      // The client's own request wins over any code from the wire, and a nonzero code wins over
      // the state. With code 0, a loss while connecting to the master server gives
      // ExceptionOnConnect, and in any other state ClientTimeout.
      if (disconnectRequested_)
        cause = DisconnectCause::DisconnectByClientLogic;
      else if (event.data != 0)
        cause = proto::DisconnectCauseFromWire(event.data);
      else if (state_ == ClientState::ConnectingToMasterServer)
        cause = DisconnectCause::ExceptionOnConnect;
      OnConnectionLost(cause);
      break;
    }
  }
}

void NetworkService::OnConnectionLost(DisconnectCause cause) {
  // The room and its token stay known so that ReconnectAndRejoin can take the slot back.
  ClearRoom();
  roomList_.clear();
  // The state and both pending flows are reset before the callbacks run, so an OnDisconnected
  // handler that connects again does not have its new attempt wiped.
  state_ = ClientState::Disconnected;
  rejoinOnWelcome_ = false;
  redirect_.reset();
  LogInfo(std::string("Disconnected: ") + proto::ToString(cause));
  Notify([cause](NetCallbacks& t) { t.OnDisconnected(cause); });
}

void NetworkService::Receive(std::vector<std::uint8_t> bytes) {
  const auto op = proto::PeekOpCode(bytes);
  if (!op) return;
  // The second test keeps the order once the queue runs again. If a callback resumes it during
  // polling with two messages still held, a third must line up behind them until the next
  // DrainHeld instead of overtaking.
  if (IsRoomTraffic(*op) && (!queueRunning_ || !held_.empty())) {
    if (held_.size() >= kMaxHeldMessages && *op == OpCode::StreamBatch) return;  // streams are lossy
    held_.push_back(std::move(bytes));
    return;
  }
  Handle(bytes);
}

void NetworkService::Handle(const std::vector<std::uint8_t>& bytes) {
  GuardedCall([&] { Dispatch(bytes); }, "Failed handling a server message");
}

void NetworkService::DrainHeld() {
  // A callback may pause the queue again; what is left then stays held, in order.
  while (queueRunning_ && !held_.empty()) {
    // Taken out of the queue before it is handled, so whatever the callbacks do to the queue, this
    // message is not delivered twice.
    std::vector<std::uint8_t> bytes = std::move(held_.front());
    held_.pop_front();
    Handle(bytes);
  }
}

// Each server message handled by one small function; a message that does not decode is
// logged and dropped.
class NetDispatch {
public:
  explicit NetDispatch(NetworkService& s) : s_(s) {}

  // Decodes into a fresh M and calls the handler only on success. The message is passed as a
  // mutable lvalue because some handlers, such as Streams, work on its entries in place.
  template <class M, class F> void On(const std::vector<std::uint8_t>& bytes, F&& handler) {
    M message;
    std::string error;
    if (!proto::DecodeMessage(bytes, message, &error)) {
      LogError("Dropped a bad " + std::string(proto::ToString(M::kOp)) + " message: " + error);
      return;
    }
    handler(message);
  }

  void Welcome(const proto::Welcome& m) {
    s_.state_ = ClientState::ConnectedToMasterServer;
    s_.connectedRegion_ = m.region;
    // A first estimate that ignores the travel time: server time 50000 at local time 20000 gives
    // an offset of 30000. Pong refines it later.
    s_.serverOffsetMs_ = static_cast<double>(m.serverTime) - s_.NowMs();
    s_.haveClock_ = true;
    // Makes a ping due at once instead of after what is left of an earlier interval.
    s_.nextPingAt_ = 0;
    // A redirected client goes straight on to its room; OnConnectedToMaster and the automatic
    // lobby join are skipped.
    if (s_.redirect_) return s_.JoinAfterRedirect();
    s_.Notify([](NetCallbacks& t) { t.OnConnectedToMaster(); });
    if (s_.state_ != ClientState::ConnectedToMasterServer) return;  // a callback moved on
    // The flag is cleared as it is read, so one reconnect makes one rejoin attempt. If RejoinRoom
    // returns false, control falls through to the lobby.
    if (std::exchange(s_.rejoinOnWelcome_, false) && s_.RejoinRoom(s_.lastRoomName_)) return;
    if (s_.autoJoinLobby_) s_.JoinLobby();
  }

  void Failed(const proto::OpFailed& m) {
    const std::string text = m.message;
    // A refused ticket is reported as the request EndRedirect returns, so the switch can pick the
    // callback for that request rather than for the ticket.
    const OpCode request = m.request == OpCode::JoinWithTicket && s_.redirect_ ? s_.EndRedirect() : m.request;
    switch (request) {
      case OpCode::CreateRoom:
      case OpCode::JoinOrCreateRoom:
        // The state goes back to what it was before the join, and does so before the callbacks, so
        // a handler can start another attempt from there.
        s_.state_ = s_.stateBeforeJoin_;
        return s_.Notify([&](NetCallbacks& t) { t.OnCreateRoomFailed(m.code, text); });
      case OpCode::JoinRoom:
      case OpCode::RejoinRoom:
        s_.state_ = s_.stateBeforeJoin_;
        return s_.Notify([&](NetCallbacks& t) { t.OnJoinRoomFailed(m.code, text); });
      case OpCode::JoinRandomRoom:
        s_.state_ = s_.stateBeforeJoin_;
        return s_.Notify([&](NetCallbacks& t) { t.OnJoinRandomFailed(m.code, text); });
      // Other refusals leave the state alone, since they did not put the client into Joining.
      default:
        LogWarning("Request " + std::string(proto::ToString(m.request)) + " refused: " + EscapeForLog(text));
        return s_.Notify([&](NetCallbacks& t) { t.OnOperationFailed(m.request, m.code); });
    }
  }

  // Only an answer to the client's own join enters a room, and only with sound identities.
  void Joined(const proto::JoinedRoom& m) {
    if (s_.state_ != ClientState::Joining) {
      LogWarning("Ignored a joined-room message the client did not ask for");
      return;
    }
    if (const std::string fault = JoinedRoomFault(m); !fault.empty()) {
      LogError("Refused a joined-room message: " + fault);
      s_.state_ = s_.stateBeforeJoin_;
      return s_.Notify(
          [](NetCallbacks& t) { t.OnJoinRoomFailed(ErrorCode::InvalidRequest, "bad room state from the server"); });
    }
    // Connected and Welcome both branch on redirect_, so it has to be empty once the room is
    // reached.
    s_.redirect_.reset();
    s_.EnterRoom(m);
  }

  void RoomList(proto::RoomList& m) {
    // The new list replaces the old one whole; a room missing from it is gone here too.
    s_.roomList_.clear();
    for (const auto& info : m.rooms) s_.roomList_.push_back(ToListing(info));
    s_.playersOnMaster_ = m.playersOnMaster;
    s_.playersInRooms_ = m.playersInRooms;
    s_.Notify([&](NetCallbacks& t) { t.OnRoomListUpdate(s_.roomList_); });
  }

  void LeftRoom() {
    s_.ClearRoom();
    s_.state_ = ClientState::ConnectedToMasterServer;
    s_.Notify([](NetCallbacks& t) { t.OnLeftRoom(); });
    // An OnLeftRoom handler may already have started something else, so the lobby is joined only
    // if the state is still the one set above.
    if (s_.state_ == ClientState::ConnectedToMasterServer && s_.autoJoinLobby_) s_.JoinLobby();
  }

  void PlayerJoined(const proto::PlayerJoined& m) {
    const auto& info = m.member;
    // JoinedRoom already lists the local player, so a join message carrying our own actor number
    // is refused along with invalid numbers.
    if (!s_.InRoom() || !IsPlayerActor(info.actor) || info.actor == s_.localActor_) {
      LogWarning("Ignored a joining player with actor number " + std::to_string(info.actor));
      return;
    }
    // A member who went inactive is still listed; coming back reuses that entry instead of adding
    // a second one.
    RoomMember* member = s_.FindMember(info.actor);
    if (!member) {
      s_.members_.push_back({info.actor, info.nickname, info.userId, info.properties, false, false, false});
      std::sort(s_.members_.begin(), s_.members_.end(),
                [](const RoomMember& a, const RoomMember& b) { return a.ActorNumber < b.ActorNumber; });
      // push_back and sort both move elements, so the member has to be looked up again.
      member = s_.FindMember(info.actor);
    }
    member->IsInactive = false;
    member->NickName = info.nickname;
    member->CustomProperties = info.properties;
    s_.MarkMaster();
    // Callbacks get a copy because one of them may change members_, which would leave a reference
    // into it dangling.
    const RoomMember copy = *member;
    s_.Notify([&](NetCallbacks& t) { t.OnPlayerEnteredRoom(copy); });
  }

  void PlayerLeft(const proto::PlayerLeft& m) {
    RoomMember* member = s_.FindMember(m.actor);
    if (!member) return;
    // Set for a full departure as well, so the copy handed to the callbacks reads as inactive in
    // both cases.
    member->IsInactive = true;
    const RoomMember copy = *member;
    // A member who only became inactive keeps the entry for a rejoin. The copy is taken first
    // because erasing invalidates the pointer.
    if (!m.becameInactive) std::erase_if(s_.members_, [&](const RoomMember& r) { return r.ActorNumber == m.actor; });
    s_.Notify([&](NetCallbacks& t) { t.OnPlayerLeftRoom(copy); });
  }

  void MasterChanged(const proto::MasterChanged& m) {
    if (!s_.FindMember(m.masterActor)) {
      LogWarning("Ignored a master client that is not in the room: " + std::to_string(m.masterActor));
      return;
    }
    // Scene views have no fixed owner: NetView::OwnerActor asks for the master client, so they
    // change hands with it.
    s_.masterActor_ = m.masterActor;
    s_.MarkMaster();
    if (const RoomMember* master = s_.FindPlayer(m.masterActor)) {
      const RoomMember copy = *master;
      s_.Notify([&](NetCallbacks& t) { t.OnMasterClientSwitched(copy); });
    }
  }

  void PropertiesChanged(const proto::PropertiesChanged& m) {
    if (!s_.InRoom()) return;
    if (m.actor == proto::kRoomActor) {
      // The sender is judged against the whole set of changes, which are then applied together or
      // not at all.
      if (!s_.MayWriteRoom(m.sender, m.changes)) {
        LogWarning("Ignored room properties from actor " + std::to_string(m.sender) + ", not the master client");
        return;
      }
      // Applied before the callbacks, which receive only the changed keys and can read the full
      // table from the room.
      s_.ApplyToTable(s_.room_->CustomProperties, m.changes);
      return s_.Notify([&](NetCallbacks& t) { t.OnRoomPropertiesUpdate(m.changes); });
    }
    RoomMember* member = s_.FindMember(m.actor);
    if (!member) return;
    s_.ApplyToTable(member->CustomProperties, m.changes);
    const RoomMember copy = *member;
    s_.Notify([&](NetCallbacks& t) { t.OnPlayerPropertiesUpdate(copy, m.changes); });
  }

  void Rpc(const proto::RpcCalled& m) {
    NetView* view = s_.FindView(m.viewId);
    if (!view) {
      LogWarning("Remote call \"" + EscapeForLog(m.method) + "\" for unknown view " + std::to_string(m.viewId));
      return;
    }
    // NetView::Receive compares this sender with the view's owner when the method is owner-only.
    view->Receive(m.method, m.args, {m.sender, static_cast<std::int32_t>(m.serverTime)});
  }

  void Instantiated(const proto::Instantiated& m) {
    // A view id that already exists is skipped silently, so a repeated message neither builds a
    // second object nor fires OnInstantiate again.
    if (!s_.InRoom() || s_.FindView(m.viewId)) return;
    if (!IsViewOwner(m.viewId, m.owner)) {
      LogWarning("Ignored object " + std::to_string(m.viewId) + " with owner " + std::to_string(m.owner));
      return;
    }
    // Instantiate creates our own views at once, and those still present were caught above. One
    // that gets here is a replay of an object this client no longer has, so it is not built again.
    if (m.owner == s_.localActor_) return s_.DropReplayedView(m.viewId);
    if (NetView* view = s_.CreateView(m.viewId, m.owner, m))
      s_.Notify([&](NetCallbacks& t) { t.OnInstantiate(*view); });
  }

  void Streams(proto::StreamBatch& m) {
    ++s_.stats_.streamBatchesReceived;
    bool whole = true;
    for (auto& entry : m.entries) {
      s_.stats_.streamDeltasReceived += entry.form == proto::StreamForm::Delta;
      // Resolved before the view is looked up, so entries for unknown views or our own still pass
      // through the receiver. An entry that fails does not stop the others: with one bad entry out
      // of three, the other two can still be delivered.
      if (!s_.streamReceiver_.Resolve(m.seq, entry)) {
        ++s_.stats_.streamEntriesUnresolved;
        whole = false;
        continue;
      }
      NetView* view = s_.FindView(entry.viewId);
      // The owner's state is the source of the stream, so a batch must not write back into a view
      // that is ours.
      if (!view || view->IsMine()) continue;
      ++s_.stats_.streamEntriesReceived;
      NetStream stream = NetStream::ForReading(entry.Values(), static_cast<std::int32_t>(m.serverTime));
      // Serialize serves both directions; given a reading stream, the observers take values out
      // instead of writing them.
      view->Serialize(stream);
    }
    // A batch with an unresolved entry is not marked as received. Entries skipped only for their
    // view do not count against it.
    if (whole) s_.streamReceiver_.Received(m.seq);
  }

  void Pong(const proto::Pong& m) {
    const std::uint32_t now = s_.NowMs();
    const double rtt = static_cast<double>(now - m.clientTime);
    // A round trip outside 0 to 60000 ms changes neither the offset nor the average.
    if (rtt < 0 || rtt > 60000) return;
    // An average of 0 means nothing has been measured yet. The offset assumes the answer took half
    // the round trip: sent at 20900, received at 21000 with server time 51000, it is 51000 + 50 -
    // 21000 = 30050.
    const bool first = s_.rttMs_ == 0;
    // The quicker round trips say the most about the offset.
    if (first || rtt <= s_.rttMs_ * 1.5) s_.serverOffsetMs_ = static_cast<double>(m.serverTime) + rtt / 2 - now;
    // A smoothed average: after 100 ms, a trip of 200 ms gives 120. That trip is over 1.5 times
    // the old average, so it leaves the offset alone.
    s_.rttMs_ = first ? rtt : s_.rttMs_ * 0.8 + rtt * 0.2;
    s_.haveClock_ = true;
  }

private:
  NetworkService& s_;
};

void NetworkService::Dispatch(const std::vector<std::uint8_t>& bytes) {
  NetDispatch d(*this);
  // Receive drops bytes without a readable op code before handling or holding them, so the result
  // can be dereferenced here.
  switch (*proto::PeekOpCode(bytes)) {
    case OpCode::Welcome:
      return d.On<proto::Welcome>(bytes, [&](auto& m) { d.Welcome(m); });
    case OpCode::OpFailed:
      return d.On<proto::OpFailed>(bytes, [&](auto& m) { d.Failed(m); });
    case OpCode::LobbyJoined:
      return d.On<proto::LobbyJoined>(bytes, [&](auto&) {
        state_ = ClientState::JoinedLobby;
        Notify([](NetCallbacks& t) { t.OnJoinedLobby(); });
      });
    case OpCode::RoomList:
      return d.On<proto::RoomList>(bytes, [&](auto& m) { d.RoomList(m); });
    case OpCode::JoinedRoom:
      return d.On<proto::JoinedRoom>(bytes, [&](auto& m) { d.Joined(m); });
    case OpCode::LeftRoom:
      return d.On<proto::LeftRoom>(bytes, [&](auto&) { d.LeftRoom(); });
    case OpCode::PlayerJoined:
      return d.On<proto::PlayerJoined>(bytes, [&](auto& m) { d.PlayerJoined(m); });
    case OpCode::PlayerLeft:
      return d.On<proto::PlayerLeft>(bytes, [&](auto& m) { d.PlayerLeft(m); });
    case OpCode::MasterChanged:
      return d.On<proto::MasterChanged>(bytes, [&](auto& m) { d.MasterChanged(m); });
    case OpCode::PropertiesChanged:
      return d.On<proto::PropertiesChanged>(bytes, [&](auto& m) { d.PropertiesChanged(m); });
    case OpCode::EventRaised:
      return d.On<proto::EventRaised>(bytes, [&](auto& m) { eventCallbacks_.Invoke(m.code, m.payload, m.sender); });
    case OpCode::RpcCalled:
      return d.On<proto::RpcCalled>(bytes, [&](auto& m) { d.Rpc(m); });
    case OpCode::Instantiated:
      return d.On<proto::Instantiated>(bytes, [&](auto& m) { d.Instantiated(m); });
    case OpCode::Destroyed:
      return d.On<proto::Destroyed>(bytes, [&](auto& m) { DestroyView(m.viewId); });
    case OpCode::StreamBatch:
      return d.On<proto::StreamBatch>(bytes, [&](auto& m) { d.Streams(m); });
    case OpCode::FriendList:
      return d.On<proto::FriendList>(bytes, [&](auto& m) {
        friends_.clear();
        for (const auto& f : m.friends) friends_.push_back({f.userId, f.isOnline, f.roomName});
        Notify([&](NetCallbacks& t) { t.OnFriendListUpdate(friends_); });
      });
    case OpCode::Pong:
      return d.On<proto::Pong>(bytes, [&](auto& m) { d.Pong(m); });
    case OpCode::NicknameChanged:
      return d.On<proto::NicknameChanged>(bytes, [&](auto& m) {
        // A new nickname fires no callback; components see it the next time they read the member.
        // An unknown actor is ignored.
        if (RoomMember* member = FindMember(m.actor)) member->NickName = m.nickname;
      });
    case OpCode::Redirect:
      return d.On<proto::Redirect>(bytes, [&](auto& m) { FollowRedirect(m); });
    default:
      LogWarning("Dropped a server message with unknown op code " + std::to_string(static_cast<int>(bytes[0])));
  }
}

void NetworkService::PingIfDue() {
  if (offline_ || !IsConnectedAndReady() || Now() < nextPingAt_) return;
  // Counted from now rather than from the missed due time, so a long stall is followed by one ping
  // and not a burst.
  nextPingAt_ = Now() + 1.0;
  // The ping carries the local time and Pong reads it back as clientTime, so no record of sent
  // pings is needed.
  Send(proto::Ping{NowMs()});
}

}  // namespace brimhold
