#include "server/server_logic.h"

#include <algorithm>

#include "platform/log/guarded_call.h"

namespace brimhold::server {

using protocol::DisconnectCause;
using protocol::EncodeMessage;
using protocol::ErrorCode;
using protocol::kMaxShortText;
using protocol::OpCode;

namespace {
constexpr std::size_t kMaxFriendLookup = 256;
}  // namespace

ServerLogic::ServerLogic(const ServerConfig& config, Outbox& out) : config_(config), out_(out) {
  limits_.maxTotalBytes = config_.maxMessageBytes;
  limits_.maxStringBytes = std::min<std::size_t>(limits_.maxStringBytes, config_.maxMessageBytes);
}

ServerLogic::~ServerLogic() {
  // Lobbies refer to sessions; sessions do not outlive them.
  lobbies_.clear();
  sessions_.clear();
}

void ServerLogic::OnConnect(PeerId peer, std::uint32_t nowMs) {
  auto session = std::make_unique<Session>();
  session->peer = peer;
  session->tokens = 2.0 * config_.maxMessagesPerSecond;
  session->lastRefillMs = nowMs;
  Session& s = *session;
  sessions_[peer] = std::move(session);
  if (sessions_.size() > config_.maxPeers) Close(s, DisconnectCause::MaxCcuReached);
}

void ServerLogic::OnDisconnect(PeerId peer, std::uint32_t nowMs) {
  const auto found = sessions_.find(peer);
  if (found == sessions_.end()) return;
  if (found->second->lobby) found->second->lobby->Remove(*found->second, nowMs);
  sessions_.erase(found);
}

void ServerLogic::Tick(std::uint32_t nowMs) {
  for (auto it = lobbies_.begin(); it != lobbies_.end();) {
    it->second->Tick(nowMs);
    it = it->second->Empty() ? lobbies_.erase(it) : std::next(it);
  }
}

bool ServerLogic::TakeToken(Session& s, std::uint32_t nowMs) {
  const double rate = config_.maxMessagesPerSecond;
  const double burst = 2.0 * rate;
  s.tokens = std::min(burst, s.tokens + (nowMs - s.lastRefillMs) * rate / 1000.0);
  s.lastRefillMs = nowMs;
  if (s.tokens >= burst) s.droppedForRate = 0;
  if (s.tokens >= 1.0) {
    s.tokens -= 1.0;
    return true;
  }
  if (++s.droppedForRate > config_.maxMessagesPerSecond) {
    LogWarning("peer " + std::to_string(s.peer) + " disconnected: too many messages");
    Close(s, DisconnectCause::TooManyMessages);
  }
  return false;
}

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
  if (s.closing) return;
  s.closing = true;
  out_.Disconnect(s.peer, cause);
}

void ServerLogic::Reply(Session& s, OpCode request, ErrorCode code) {
  if (code == ErrorCode::Ok) return;
  out_.Send(s.peer, protocol::kReliableChannel,
            EncodeMessage(protocol::OpFailed{request, code, protocol::ToString(code)}));
}

void ServerLogic::OnReceive(PeerId peer, std::uint8_t channel, std::span<const std::uint8_t> bytes,
                            std::uint32_t nowMs) {
  const auto found = sessions_.find(peer);
  if (found == sessions_.end() || found->second->closing) return;
  Session& s = *found->second;
  if (!TakeToken(s, nowMs)) return;
  if (bytes.size() > config_.maxMessageBytes) return Bad(s, "oversized message");
  const auto op = protocol::PeekOpCode(bytes);
  if (!op) return Bad(s, "empty message");
  if ((*op == OpCode::StreamUpdate) != (channel == protocol::kStreamChannel))
    return Bad(s, "message on the wrong channel");
  if (!s.greeted && *op != OpCode::Hello) return Bad(s, "message before hello");
  // A failure (out of memory, say) drops the peer's message and counts against the peer.
  GuardedCall([&] { Dispatch(s, *op, bytes, nowMs); }, [&](const std::string& reason) {
    Bad(s, std::string("failed handling ") + protocol::ToString(*op) + ": " + reason);
  });
}

template <class M, class F>
void ServerLogic::Handle(Session& s, std::span<const std::uint8_t> bytes, F&& handler) {
  M message;
  std::string error;
  if (!protocol::DecodeMessage(bytes, message, &error, limits_))
    return Bad(s, std::string(protocol::ToString(M::kOp)) + ": " + error);
  handler(message);
}

void ServerLogic::Dispatch(Session& s, OpCode op, std::span<const std::uint8_t> bytes,
                           std::uint32_t nowMs) {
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
        if (!s.room) s.lobby->JoinLobby(s);
      });
    case OpCode::LeaveLobby:
      return Handle<LeaveLobby>(s, bytes, [&](const LeaveLobby&) { s.lobby->LeaveLobby(s); });
    case OpCode::CreateRoom:
      return Handle<CreateRoom>(s, bytes, [&](const CreateRoom& m) {
        Reply(s, op, s.lobby->CreateRoom(s, m, nowMs));
      });
    case OpCode::JoinRoom:
      return Handle<JoinRoom>(s, bytes, [&](const JoinRoom& m) {
        Reply(s, op, s.lobby->JoinRoom(s, m.name, nowMs));
      });
    case OpCode::JoinRandomRoom:
      return Handle<JoinRandomRoom>(s, bytes, [&](const JoinRandomRoom& m) {
        Reply(s, op, s.lobby->JoinRandomRoom(s, m.expected, nowMs));
      });
    case OpCode::RejoinRoom:
      return Handle<RejoinRoom>(s, bytes, [&](const RejoinRoom& m) {
        Reply(s, op, s.lobby->RejoinRoom(s, m, nowMs));
      });
    case OpCode::FindFriends:
      return Handle<FindFriends>(s, bytes, [&](const FindFriends& m) {
        if (m.userIds.size() > kMaxFriendLookup) return Reply(s, op, ErrorCode::InvalidRequest);
        out_.Send(s.peer, kReliableChannel, EncodeMessage(s.lobby->FindFriends(m.userIds)));
      });
    case OpCode::SetNickname:
      return Handle<SetNickname>(s, bytes, [&](const SetNickname& m) {
        if (m.nickname.size() > kMaxShortText) return Reply(s, op, ErrorCode::InvalidRequest);
        s.nickname = m.nickname;
        if (s.room) s.room->SetNickname(s);
      });
    default:
      return DispatchRoom(s, op, bytes, nowMs);
  }
}

// Messages that only make sense inside a room.
void ServerLogic::DispatchRoom(Session& s, OpCode op, std::span<const std::uint8_t> bytes,
                               std::uint32_t nowMs) {
  using namespace protocol;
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
        return ErrorCode::Ok;
      }));
    case OpCode::SetProperties:
      return Handle<SetProperties>(s, bytes, inRoom([&](Room& r, const SetProperties& m) {
        return r.SetProperties(s, m);
      }));
    case OpCode::RaiseEvent:
      return Handle<RaiseEvent>(s, bytes, inRoom([&](Room& r, const RaiseEvent& m) {
        return r.RaiseEvent(s, m);
      }));
    case OpCode::Rpc:
      return Handle<Rpc>(s, bytes, inRoom([&](Room& r, const Rpc& m) { return r.CallRpc(s, m, nowMs); }));
    case OpCode::Instantiate:
      return Handle<Instantiate>(s, bytes, inRoom([&](Room& r, const Instantiate& m) {
        return r.Instantiate(s, m, nowMs);
      }));
    case OpCode::Destroy:
      return Handle<Destroy>(s, bytes, inRoom([&](Room& r, const Destroy& m) {
        return r.Destroy(s, m.viewId);
      }));
    case OpCode::StreamUpdate:
      return Handle<StreamUpdate>(s, bytes, [&](const StreamUpdate& m) {
        if (s.room) s.room->QueueStreams(s, m);  // unreliable: a late one is no fault
      });
    case OpCode::CloseConnection:
      return Handle<CloseConnection>(s, bytes, [&](const CloseConnection& m) {
        OnCloseConnection(s, m.actor, nowMs);
      });
    default:
      return Bad(s, "unknown op code " + std::to_string(static_cast<int>(op)));
  }
}

void ServerLogic::OnHello(Session& s, const protocol::Hello& hello, std::uint32_t nowMs) {
  if (s.greeted) return Bad(s, "second hello");
  if (hello.protocolVersion != protocol::kProtocolVersion || hello.appId.empty() ||
      hello.appId.size() > kMaxShortText || hello.gameVersion.size() > kMaxShortText ||
      hello.nickname.size() > kMaxShortText || hello.userId.size() > kMaxShortText) {
    LogWarning("peer " + std::to_string(s.peer) + " refused: bad hello");
    return Close(s, DisconnectCause::InvalidVersion);
  }
  s.greeted = true;
  s.nickname = hello.nickname;
  // Friends are looked up by the name players know each other by.
  s.userId = hello.userId.empty() ? hello.nickname : hello.userId;
  s.lobby = &LobbyFor(hello.appId, hello.gameVersion);
  s.lobby->Add(s);
  out_.Send(s.peer, protocol::kReliableChannel,
            EncodeMessage(protocol::Welcome{nowMs, config_.region}));
}

void ServerLogic::OnCloseConnection(Session& s, std::int32_t actor, std::uint32_t nowMs) {
  if (!s.room) return Reply(s, OpCode::CloseConnection, ErrorCode::NotInRoom);
  const ErrorCode check = s.room->CheckCloseConnection(s, actor);
  if (check != ErrorCode::Ok) {
    LogWarning("actor " + std::to_string(s.actor) + " may not close the connection of actor " +
               std::to_string(actor));
    return Reply(s, OpCode::CloseConnection, check);
  }
  Session& target = *s.room->FindMember(actor)->session;
  s.lobby->Kick(target, nowMs);
  Close(target, DisconnectCause::DisconnectByServerLogic);
}

Lobby& ServerLogic::LobbyFor(const std::string& appId, const std::string& gameVersion) {
  const std::string key = appId + '\n' + gameVersion;
  auto& lobby = lobbies_[key];
  if (!lobby) lobby = std::make_unique<Lobby>(config_, out_, totalRooms_);
  return *lobby;
}

}  // namespace brimhold::server
