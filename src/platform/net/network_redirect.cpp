// A join answered by another server process: the client moves to the room's owner.

#include "platform/log/log.h"
#include "platform/net/host_port.h"
#include "platform/net/network_service.h"

namespace brimhold {

namespace proto = protocol;

namespace {
// Creating and rejoining are not in the list, so a redirect that answers either of them is
// ignored.
bool IsJoin(proto::OpCode op) {
  return op == proto::OpCode::JoinRoom || op == proto::OpCode::JoinRandomRoom || op == proto::OpCode::JoinOrCreateRoom;
}
}  // namespace

void NetworkService::FollowRedirect(const proto::Redirect& redirect) {
  PendingRedirect next{redirect.request, {}, 0, redirect.room, redirect.ticket};
  // With redirect_ already set a second redirect is refused, so one join moves at most once. The
  // address is parsed last and fills in next.
  if (state_ != ClientState::Joining || redirect_ || !IsJoin(redirect.request) ||
      !ParseHostPort(redirect.address, next.host, next.port)) {
    LogWarning("Ignored a redirect the client did not ask for");
    return;
  }
  LogInfo("Room " + EscapeForLog(redirect.room) + " lives on " + EscapeForLog(redirect.address) + ": moving there");
  // Stored before disconnecting, because the Disconnected event finds the target through it.
  redirect_ = std::move(next);
  transport_.Disconnect();
  transport_.Flush();
}

bool NetworkService::ContinueRedirect() {
  // A loss after the second connection was started is a real one, as is one the application asked
  // for; both go on to OnConnectionLost.
  if (!redirect_ || redirect_->reconnecting || disconnectRequested_) return false;
  std::string error;
  if (!transport_.Connect(redirect_->host, redirect_->port, &error)) {
    LogError("Connecting to the room's server failed: " + error);
    return false;
  }
  redirect_->reconnecting = true;
  host_ = redirect_->host;  // a later rejoin goes to the owner
  port_ = redirect_->port;
  return true;
}

void NetworkService::JoinAfterRedirect() {
  // Joined accepts the server's answer only in this state, and Welcome has just changed it.
  state_ = ClientState::Joining;
  stateBeforeJoin_ = ClientState::ConnectedToMasterServer;  // the owner has not seen this client's lobby
  Send(proto::JoinWithTicket{redirect_->room, redirect_->ticket});
}

proto::OpCode NetworkService::EndRedirect() {
  const proto::OpCode request = redirect_->request;
  redirect_.reset();
  return request;
}

}  // namespace brimhold
