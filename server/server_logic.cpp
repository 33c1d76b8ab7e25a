/*
 * Runs the peers, lobbies and message checks of a room server without sockets: calls bring a peer
 * id and a time, and answers leave through the Outbox. A peer must first send Hello, which ties
 * its session to the lobby of its app id and version. Later messages pass rate, size and channel
 * checks before they are decoded and handed to the lobby or room. Refused requests are answered
 * with OpFailed, while malformed messages count towards a disconnect. Close only marks a session
 * and asks for the disconnect; OnDisconnect removes it.
 */
#include "server/server_logic.h"

#include <algorithm>

#include "platform/log/guarded_call.h"
#include "platform/log/log.h"
#include "server/names.h"

namespace brimhold::server {

using protocol::DisconnectCause;
using protocol::EncodeMessage;
using protocol::ErrorCode;
using protocol::kMaxShortText;
using protocol::OpCode;

namespace {
// The longest id list one FindFriends may carry: 256 ids are looked up, 257 are answered with
// InvalidRequest.
constexpr std::size_t kMaxFriendLookup = 256;

// The operations that search the rooms or create one: rate-limited on their own.
bool IsLobbyOp(OpCode op) {
  // An op missing from this list is held back only by the general message rate, so a new op that
  // searches or creates rooms belongs here.
  switch (op) {
    case OpCode::JoinLobby:
    case OpCode::CreateRoom:
    case OpCode::JoinRoom:
    case OpCode::JoinRandomRoom:
    case OpCode::JoinOrCreateRoom:
    case OpCode::RejoinRoom:
    case OpCode::JoinWithTicket:
    case OpCode::FindFriends:
      return true;
    default:
      return false;
  }
}

// The separator keeps app "ab" with version "c" apart from app "a" with version "bc"; joined bare,
// both would be "abc".
std::string LobbyKey(const std::string& appId, const std::string& gameVersion) { return appId + '\n' + gameVersion; }

}  // namespace

ServerLogic::ServerLogic(const ServerConfig& config, Outbox& out, RoomGuardFactory* guards)
    : config_(config), out_(out), guards_(guards) {
  // Derived once from the config: ApplyConfig replaces config_ but does not work these limits out
  // again.
  limits_.maxTotalBytes = config_.maxMessageBytes;
  // No string may be longer than the message that carries it: a default of 4096 with 1024-byte
  // messages becomes 1024.
  limits_.maxStringBytes = std::min<std::size_t>(limits_.maxStringBytes, config_.maxMessageBytes);
}

// The order is set by hand because usage_ is declared after lobbies_ and would be destroyed before
// them, though each lobby is handed usage_ when it is made.
ServerLogic::~ServerLogic() {
  // Lobbies refer to sessions; sessions do not outlive them.
  lobbies_.clear();
  sessions_.clear();
}

void ServerLogic::OnConnect(PeerId peer, std::uint32_t nowMs, const std::string& address) {
  auto session = std::make_unique<Session>();
  session->peer = peer;
  // Counted up before use, so the first serial is 1 and 0 never names a session.
  session->serial = ++serials_;
  session->address = address;
  // Each bucket starts full and stamped with the current time: at 50 messages a second a new peer
  // may send 100 at once. Without the stamp the first Take would credit all the time since zero.
  session->messages.Fill(config_.maxMessagesPerSecond, nowMs);
  session->lobbyOps.Fill(config_.maxLobbyOpsPerSecond, nowMs);
  session->streamBytes.Fill(config_.maxStreamBytesPerSecond, nowMs);
  session->relayBytes.Fill(config_.maxRelayBytesPerSecond, nowMs);
  // Taken before the move; the session stays where it is on the heap, so the reference remains
  // valid.
  Session& s = *session;
  sessions_[peer] = std::move(session);
  // The new session is already in the map, so with a limit of 100 the 101st is closed. It stays
  // there, its input ignored, until OnDisconnect.
  if (sessions_.size() > config_.maxPeers) return Close(s, DisconnectCause::MaxCcuReached);
  if (address.empty()) return;  // not over a network: no per-address limits
  if (++peersByAddress_[address] > config_.maxPeersPerAddress) {
    LogWarning("peer " + std::to_string(peer) + " refused: too many connections from its address");
    Close(s, DisconnectCause::MaxCcuReached);
  }
}

void ServerLogic::OnDisconnect(PeerId peer, std::uint32_t nowMs) {
  const auto found = sessions_.find(peer);
  if (found == sessions_.end()) return;
  // The lobby must let go of the session before it is erased below, or it would keep a dangling
  // reference.
  if (found->second->lobby) found->second->lobby->Remove(*found->second, nowMs);
  if (const auto count = peersByAddress_.find(found->second->address);
      count != peersByAddress_.end() && --count->second == 0)
    peersByAddress_.erase(count);
  sessions_.erase(found);
}

void ServerLogic::PollRegistry(std::uint32_t nowMs) {
  if (!registry_) return;
  // Every lobby gets the current time first, so that it is up to date when Poll applies the
  // answers.
  for (auto& [key, lobby] : lobbies_) lobby->SetNow(nowMs);
  registry_->Poll(nowMs);
}

void ServerLogic::Tick(std::uint32_t nowMs) {
  PollRegistry(nowMs);
  for (auto it = lobbies_.begin(); it != lobbies_.end();) {
    it->second->Tick(nowMs);
    // A lobby left empty after its tick is dropped; LobbyFor makes a new one at the next Hello for
    // that app and version. erase returns the next entry, which keeps the loop valid.
    it = it->second->Empty() ? lobbies_.erase(it) : std::next(it);
  }
}

bool ServerLogic::TakeToken(Session& s, std::uint32_t nowMs) {
  const double rate = config_.maxMessagesPerSecond;
  const bool taken = s.messages.Take(rate, nowMs);
  if (s.messages.Full(rate)) s.droppedForRate = 0;
  if (taken) return true;
  // Strictly more than the limit: at 100 a second the 100th counted drop is still only a drop, and
  // the 101st closes the session.
  if (++s.droppedForRate > config_.maxMessagesPerSecond) {
    LogWarning("peer " + std::to_string(s.peer) + " disconnected: too many messages");
    Close(s, DisconnectCause::TooManyMessages);
  }
  return false;
}

std::size_t ServerLogic::PlayerCount() const {
  return static_cast<std::size_t>(
      std::count_if(sessions_.begin(), sessions_.end(), [](const auto& entry) { return entry.second->room; }));
}

// Assigns current values and running totals instead of adding, so filling the same ServerMetrics
// again does not count anything twice.
void ServerLogic::AddMetrics(ServerMetrics& m) const {
  m.players = PlayerCount();
  m.rooms = usage_.rooms;
  m.peers = sessions_.size();
  m.malformed = malformed_;
  m.refusals = usage_.refusals;
  m.guardFindings = usage_.guardFindings;
  m.streamDeltas = usage_.streamDeltas;
  m.streamWholes = usage_.streamWholes;
}

// Keeps two counts: the session's decides the disconnect, the server's goes to the metrics and
// outlives the peer. With a limit of 10 the tenth bad message closes the session.
void ServerLogic::Bad(Session& s, const std::string& why) {
  ++malformed_;
  ++s.malformed;
  LogWarning("peer " + std::to_string(s.peer) + " sent a bad message: " + why);
  if (s.malformed >= config_.malformedLimit) {
    LogError("peer " + std::to_string(s.peer) + " disconnected: too much bad data");
    Close(s, DisconnectCause::InvalidData);
  }
}

void ServerLogic::Close(Session& s, DisconnectCause cause) {
  // One message can trip two checks, such as bad data and then guard strikes; only the first cause
  // is sent.
  if (s.closing) return;
  s.closing = true;
  out_.Disconnect(s.peer, cause);
}

bool ServerLogic::TakeLobbyOp(Session& s, OpCode op, std::uint32_t nowMs) {
  // The op is tested first, so other messages take nothing from the lobby bucket. Running out is
  // answered as a refusal, not counted as bad data.
  if (!IsLobbyOp(op) || s.lobbyOps.Take(config_.maxLobbyOpsPerSecond, nowMs)) return true;
  Reply(s, op, {ErrorCode::LimitReached, "too many lobby requests; try again in a moment"});
  return false;
}

// Sends nothing on success, so handlers can pass any result straight through. A refusal is counted
// under its code's name, which also serves as the text when no cause is given.
void ServerLogic::Reply(Session& s, OpCode request, const Refusal& result) {
  if (result.Ok()) return;
  ++usage_.refusals[protocol::ToString(result.code)];
  const std::string text = result.cause ? result.cause : protocol::ToString(result.code);
  out_.Send(s.peer, protocol::kReliableChannel, EncodeMessage(protocol::OpFailed{request, result.code, text}));
}

void ServerLogic::OnReceive(PeerId peer, std::uint8_t channel, std::span<const std::uint8_t> bytes,
                            std::uint32_t nowMs) {
  const auto found = sessions_.find(peer);
  if (found == sessions_.end() || found->second->closing) return;
  Session& s = *found->second;
  // Charged before anything else is looked at, so oversized, empty and malformed messages use up
  // the peer's rate too.
  if (!TakeToken(s, nowMs)) return;
  if (bytes.size() > config_.maxMessageBytes) return Bad(s, "oversized message");
  const auto op = protocol::PeekOpCode(bytes);
  if (!op) return Bad(s, "empty message");
  // Cuts both ways: a StreamUpdate on another channel is bad, and so is any other op on the stream
  // channel.
  if ((*op == OpCode::StreamUpdate) != (channel == protocol::kStreamChannel))
    return Bad(s, "message on the wrong channel");
  if (!s.greeted && *op != OpCode::Hello) return Bad(s, "message before hello");
  if (!TakeLobbyOp(s, *op, nowMs)) return;
  // The room is read before dispatch, so a message that joins a room is still logged without that
  // room's name.
  LogScope scope(CurrentLog(), s.room ? s.room->Name() : std::string(), s.actor);
  // A failure (out of memory, say) drops the peer's message and counts against the peer.
  GuardedCall([&] { Dispatch(s, *op, bytes, nowMs); },
              [&](const std::string& reason) {
                Bad(s, "failed handling " + std::string(protocol::ToString(*op)) + ": " + reason);
              });
  // Strikes are compared after the message has been handled, so the one that reaches the limit
  // closes the session at once. In other guard modes they never disconnect here.
  if (config_.guard == GuardMode::Enforce && s.guardStrikes >= config_.guardStrikeLimit) {
    LogWarning("peer " + std::to_string(s.peer) + " disconnected: broke the game rules too often");
    Close(s, DisconnectCause::GameRulesBroken);
  }
}

// Decodes the bytes as M and calls the handler only if that succeeds; a failure goes to Bad under
// the op's name.
template <class M, class F> void ServerLogic::Handle(Session& s, std::span<const std::uint8_t> bytes, F&& handler) {
  M message;
  std::string error;
  if (!protocol::DecodeMessage(bytes, message, &error, limits_))
    return Bad(s, std::string(protocol::ToString(M::kOp)) + ": " + error);
  handler(message);
}

void ServerLogic::Dispatch(Session& s, OpCode op, std::span<const std::uint8_t> bytes, std::uint32_t nowMs) {
  using namespace protocol;
  switch (op) {
    case OpCode::Hello:
      return Handle<Hello>(s, bytes, [&](const Hello& m) { OnHello(s, m, nowMs); });
    case OpCode::Ping:
      return Handle<Ping>(s, bytes, [&](const Ping& m) {
        out_.Send(s.peer, kReliableChannel, EncodeMessage(Pong{m.clientTime, nowMs}));
      });
    case OpCode::JoinLobby:
      return Handle<JoinLobby>(s, bytes, [&](const JoinLobby&) {
        // Ignored without a reply while the peer is in a room.
        if (!s.room) s.lobby->JoinLobby(s);
      });
    case OpCode::LeaveLobby:
      return Handle<LeaveLobby>(s, bytes, [&](const LeaveLobby&) { s.lobby->LeaveLobby(s); });
    case OpCode::CreateRoom:
      return Handle<CreateRoom>(s, bytes, [&](const CreateRoom& m) { Reply(s, op, s.lobby->CreateRoom(s, m, nowMs)); });
    case OpCode::JoinRoom:
      return Handle<JoinRoom>(s, bytes, [&](const JoinRoom& m) { Reply(s, op, s.lobby->JoinRoom(s, m.name, nowMs)); });
    case OpCode::JoinRandomRoom:
      return Handle<JoinRandomRoom>(
          s, bytes, [&](const JoinRandomRoom& m) { Reply(s, op, s.lobby->JoinRandomRoom(s, m.expected, nowMs)); });
    case OpCode::JoinOrCreateRoom:
      return Handle<JoinOrCreateRoom>(
          s, bytes, [&](const JoinOrCreateRoom& m) { Reply(s, op, s.lobby->JoinOrCreateRoom(s, m, nowMs)); });
    case OpCode::RejoinRoom:
      return Handle<RejoinRoom>(s, bytes, [&](const RejoinRoom& m) { OnRejoin(s, m, nowMs); });
    case OpCode::JoinWithTicket:
      return Handle<JoinWithTicket>(s, bytes, [&](const JoinWithTicket& m) { OnTicket(s, m, nowMs); });
    case OpCode::FindFriends:
      return Handle<FindFriends>(s, bytes, [&](const FindFriends& m) {
        if (m.userIds.size() > kMaxFriendLookup) return Reply(s, op, ErrorCode::InvalidRequest);
        out_.Send(s.peer, kReliableChannel, EncodeMessage(s.lobby->FindFriends(m.userIds)));
      });
    case OpCode::SetNickname:
      return Handle<SetNickname>(s, bytes, [&](const SetNickname& m) {
        if (!IsCleanName(m.nickname))
          return Reply(s, op, {ErrorCode::InvalidRequest, "a nickname is at most 64 bytes without control characters"});
        s.nickname = m.nickname;
        if (s.room) s.room->SetNickname(s);
      });
    default:
      // Anything not listed above goes on to DispatchRoom, where op codes unknown there too end up
      // in Bad.
      return DispatchRoom(s, op, bytes, nowMs);
  }
}

// Messages that only make sense inside a room.
void ServerLogic::DispatchRoom(Session& s, OpCode op, std::span<const std::uint8_t> bytes, std::uint32_t nowMs) {
  using namespace protocol;
  // What a peer makes its room send is paid for before the message is even decoded.
  if (s.room && op != OpCode::StreamUpdate && op != OpCode::LeaveRoom) {
    // The cost is what the room may have to send: 200 bytes with 10 active members cost 2000.
    // StreamUpdate has its own bucket, and LeaveRoom is free so that a peer over its rate can
    // still leave.
    const double fanOut = static_cast<double>(bytes.size() * s.room->ActiveCount());
    // The bucket never holds more than twice the rate, so a message costing more than that is
    // refused however long the peer waits.
    if (!s.relayBytes.Take(config_.maxRelayBytesPerSecond, nowMs, fanOut))
      return Reply(s, op, {ErrorCode::LimitReached, "too much data for the room; slow down"});
  }
  // Wraps a room handler with the membership check and sends its result to Reply. body is copied
  // because the returned lambda outlives this call's parameter; s and op belong to DispatchRoom
  // and can be referred to.
  auto inRoom = [&](auto&& body) {
    return [&, body](const auto& m) {
      if (!s.room) return Reply(s, op, ErrorCode::NotInRoom);
      Reply(s, op, body(*s.room, m));
    };
  };
  switch (op) {
    case OpCode::LeaveRoom:
      return Handle<LeaveRoom>(s, bytes, inRoom([&](Room&, const LeaveRoom& m) {
                                 s.lobby->LeaveRoom(s, m.becomeInactive, nowMs);
                                 return Refusal{};
                               }));
    case OpCode::SetProperties:
      return Handle<SetProperties>(s, bytes,
                                   inRoom([&](Room& r, const SetProperties& m) { return r.SetProperties(s, m); }));
    case OpCode::RaiseEvent:
      return Handle<RaiseEvent>(s, bytes,
                                inRoom([&](Room& r, const RaiseEvent& m) { return r.RaiseEvent(s, m, nowMs); }));
    case OpCode::Rpc:
      return Handle<Rpc>(s, bytes, inRoom([&](Room& r, const Rpc& m) { return r.CallRpc(s, m, nowMs); }));
    case OpCode::Instantiate:
      return Handle<Instantiate>(s, bytes,
                                 inRoom([&](Room& r, const Instantiate& m) { return r.Instantiate(s, m, nowMs); }));
    case OpCode::Destroy:
      return Handle<Destroy>(s, bytes, inRoom([&](Room& r, const Destroy& m) { return r.Destroy(s, m.viewId); }));
    case OpCode::StreamUpdate:
      // Stream updates and CloseConnection skip inRoom because their handlers check for the room
      // themselves.
      return Handle<StreamUpdate>(s, bytes, [&](const StreamUpdate& m) { OnStreams(s, m, bytes.size(), nowMs); });
    case OpCode::CloseConnection:
      return Handle<CloseConnection>(s, bytes, [&](const CloseConnection& m) { OnCloseConnection(s, m.actor, nowMs); });
    default:
      return Bad(s, "unknown op code " + std::to_string(static_cast<int>(op)));
  }
}

void ServerLogic::OnHello(Session& s, const protocol::Hello& hello, std::uint32_t nowMs) {
  // Counts as bad data, but the first Hello's names and lobby stay in force.
  if (s.greeted) return Bad(s, "second hello");
  if (hello.protocolVersion != protocol::kProtocolVersion || hello.appId.empty() || !IsCleanName(hello.appId) ||
      !IsCleanName(hello.gameVersion) || !IsCleanName(hello.nickname) || !IsCleanName(hello.userId)) {
    LogWarning("peer " + std::to_string(s.peer) + " refused: bad hello");
    return Close(s, DisconnectCause::InvalidVersion);
  }
  s.greeted = true;
  s.nickname = hello.nickname;
  // Friends are looked up by the name players know each other by.
  s.userId = hello.userId.empty() ? hello.nickname : hello.userId;
  s.lobby = &LobbyFor(hello.appId, hello.gameVersion);
  s.lobby->Add(s);
  out_.Send(s.peer, protocol::kReliableChannel, EncodeMessage(protocol::Welcome{nowMs, config_.region}));
}

void ServerLogic::OnRejoin(Session& s, const protocol::RejoinRoom& request, std::uint32_t nowMs) {
  const Refusal result = s.lobby->RejoinRoom(s, request, nowMs);
  // The reply goes out before the count, so a peer about to be cut off is still sent the refusal
  // first.
  Reply(s, OpCode::RejoinRoom, result);
  CountRefusedToken(s, result);
}

void ServerLogic::OnTicket(Session& s, const protocol::JoinWithTicket& request, std::uint32_t nowMs) {
  const Refusal result = s.lobby->JoinWithTicket(s, request, nowMs);
  Reply(s, OpCode::JoinWithTicket, result);
  CountRefusedToken(s, result);
}

void ServerLogic::CountRefusedToken(Session& s, const Refusal& result) {
  // Other refusals do not count as guesses, and a success leaves the count as it is.
  if (result.code != ErrorCode::RejoinRefused) return;
  // Tokens and tickets are not to be guessed: a peer that keeps trying is cut off.
  if (++s.rejoinFailures >= config_.maxRejoinFailures) {
    LogWarning("peer " + std::to_string(s.peer) + " disconnected: too many refused rejoins");
    Close(s, DisconnectCause::InvalidData);
  }
}

void ServerLogic::OnStreams(Session& s, const protocol::StreamUpdate& update, std::size_t bytes, std::uint32_t nowMs) {
  if (!s.room) return;
  // Taken before the byte check: even when the peer's own updates are dropped, its acknowledgement
  // still tells which states deltas sent to it can build on.
  s.room->TakeStreamAck(s, update.ackedBatch, update.ackedBefore);
  // Unreliable: a late or dropped one is no fault, so over its byte rate it is dropped.
  if (s.streamBytes.Take(config_.maxStreamBytesPerSecond, nowMs, static_cast<double>(bytes)))
    s.room->QueueStreams(s, update, nowMs);
}

void ServerLogic::OnCloseConnection(Session& s, std::int32_t actor, std::uint32_t nowMs) {
  if (!s.room) return Reply(s, OpCode::CloseConnection, ErrorCode::NotInRoom);
  const ErrorCode check = s.room->CheckCloseConnection(s, actor);
  if (check != ErrorCode::Ok) {
    LogWarning("actor " + std::to_string(s.actor) + " may not close the connection of actor " + std::to_string(actor));
    return Reply(s, OpCode::CloseConnection, check);
  }
  // The member and its session are used unchecked, so this relies on Ok from CheckCloseConnection
  // meaning that both exist.
  Session& target = *s.room->FindMember(actor)->session;
  s.lobby->Kick(target, nowMs);
  Close(target, DisconnectCause::DisconnectByServerLogic);
}

protocol::RoomList ServerLogic::ListedRooms(const std::string& appId, const std::string& gameVersion) const {
  // Looks up without LobbyFor, so asking about an unused lobby does not create one.
  const auto found = lobbies_.find(LobbyKey(appId, gameVersion));
  return found == lobbies_.end() ? protocol::RoomList{} : found->second->MakeRoomList();
}

Lobby& ServerLogic::LobbyFor(const std::string& appId, const std::string& gameVersion) {
  const std::string key = LobbyKey(appId, gameVersion);
  // A new lobby receives registry_ as it is at this moment, which is why SetRegistry has to come
  // before the first Hello.
  auto& lobby = lobbies_[key];
  // Both parts are length-prefixed so that no id or version reaches into another lobby's names.
  if (!lobby)
    lobby = std::make_unique<Lobby>(
        config_, out_, usage_, guards_, registry_,
        std::to_string(appId.size()) + ":" + appId + ":" + std::to_string(gameVersion.size()) + ":" + gameVersion,
        [this](Session& s, OpCode request, const Refusal& result) {
          // Results the lobby hands back here get the same two steps as in OnRejoin and OnTicket,
          // so a refused token counts on this path as well.
          Reply(s, request, result);
          CountRefusedToken(s, result);
        });
  return *lobby;
}

}  // namespace brimhold::server
