/*
 * Turns connection callbacks into a small retry machine. A failure either schedules a reconnect,
 * which Poll carries out once its time has come, or ends the run of tries until Retry starts
 * another. Every message goes through Say, which hands it to the hook and keeps it as the status,
 * and joining a room clears the count, the clock and the status.
 */
#include "connection_watch.h"

#include <cmath>

namespace brimhold {

DisconnectExplanation ExplainDisconnect(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::ExceptionOnConnect:
      return {"could not reach the server", true};
    case DisconnectCause::ClientTimeout:
      return {"the server stopped answering", true};
    case DisconnectCause::ServerTimeout:
      return {"the server stopped hearing this client", true};
    case DisconnectCause::ServerShutdown:
      return {"the server shut down", true};
    case DisconnectCause::MaxCcuReached:
      return {"the server is full", true};
    case DisconnectCause::DisconnectByServerReasonUnknown:
      return {"the server closed the connection", true};
    case DisconnectCause::InvalidVersion:
      return {"the server refused this client (another game version, or a nickname it does not accept)", false};
    case DisconnectCause::DisconnectByServerLogic:
      return {"the room's master client removed this player", false};
    case DisconnectCause::InvalidData:
      return {"the server disconnected this client for sending bad data", false};
    case DisconnectCause::GameRulesBroken:
      return {"the server disconnected this client for breaking the game's rules (impossible hits or movement)", false};
    case DisconnectCause::TooManyMessages:
      return {"the server disconnected this client for sending too many messages", false};
    case DisconnectCause::None:
    case DisconnectCause::DisconnectByClientLogic:
      break;
  }
  return {"the connection ended", false};
}

void ConnectionWatch::OnDisconnected(DisconnectCause cause) {
  // A hang-up the client asked for itself is no failure, and neither is one that comes after
  // giving up or while stopping.
  if (stopping_ || gaveUp_ || cause == DisconnectCause::DisconnectByClientLogic) return;
  const DisconnectExplanation explanation = ExplainDisconnect(cause);
  Failed(explanation.what, explanation.retry, cause == DisconnectCause::ExceptionOnConnect);
}

void ConnectionWatch::OnCreateRoomFailed(ErrorCode code, const std::string&) {
  if (code != ErrorCode::ServerFull) return;
  // Recorded before hanging up, so that the retry is already pending, or given up, when the
  // disconnect is reported.
  Failed("the server has no room for another game", true);
  hooks_.disconnect();  // rather than ask again at once
}

void ConnectionWatch::OnJoinRoomFailed(ErrorCode code, const std::string&) {
  if (code != ErrorCode::ServerFull) return;
  Failed("the room is full", true);
  hooks_.disconnect();
}

void ConnectionWatch::OnJoinedRoom() {
  played_ = true;
  failures_ = 0;
  // The next failure then takes its own moment as the start of a new run.
  firstTryAt_.reset();
  status_.clear();
}

void ConnectionWatch::Trying(std::string address) {
  address_ = std::move(address);
  // Later tries of the same run keep the first start time, which the time limit is measured from.
  if (!firstTryAt_) firstTryAt_ = hooks_.now();
  Say("Connecting to " + address_ + "...");
}

void ConnectionWatch::Failed(const std::string& what, bool retry, bool unreachable) {
  if (retryAt_) return;  // one failure per try
  ++failures_;
  const double now = hooks_.now();
  if (!firstTryAt_) firstTryAt_ = now;
  // Failures 1 to 4 pause for 1, 2, 4 and 8 seconds; the fifth gives up.
  const double pause = FirstPause * std::pow(2.0, failures_ - 1);
  // Another unanswered try takes about as long as the ones before it.
  const double nextTryEnds = now + pause + (now - *firstTryAt_) / failures_;
  // With tries that take 10 s to fail, the first failure expects the next to end at 10 + 1 + 10 =
  // 21 s and goes on. The second, at 21 s, expects 21 + 2 + 10.5 = 33.5 s and gives up.
  const bool outOfTime = unreachable && nextTryEnds - *firstTryAt_ > GiveUpAfter;
  if (!retry || failures_ >= MaxTries || outOfTime) {
    gaveUp_ = true;
    Say("Giving up: " + what +
        (retry ? " (" + std::to_string(failures_) + (failures_ == 1 ? " try)." : " tries).") : "."));
    return;
  }
  retryAt_ = now + pause;
  Say("Connection failed: " + what + "; trying again in " + std::to_string(static_cast<int>(pause)) + " s (try " +
      std::to_string(failures_ + 1) + " of " + std::to_string(MaxTries) + ").");
}

void ConnectionWatch::Poll() {
  if (!retryAt_ || stopping_ || hooks_.now() < *retryAt_) return;
  // Cleared before reconnecting, because Failed ignores everything while a retry is pending.
  retryAt_.reset();
  if (!address_.empty()) Say("Connecting again to " + address_ + "...");
  hooks_.reconnect();
}

void ConnectionWatch::Retry() {
  if (!gaveUp_ || stopping_) return;
  gaveUp_ = false;
  failures_ = 0;
  firstTryAt_ = hooks_.now();
  if (!address_.empty()) Say("Connecting again to " + address_ + "...");
  hooks_.reconnect();
}

void ConnectionWatch::Say(std::string line) {
  // The hook needs the text before the move empties it.
  hooks_.say(line);
  status_ = std::move(line);
}

}  // namespace brimhold
