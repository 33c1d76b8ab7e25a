/*
 * Turns connection callbacks into one pending retry or a final end. The callbacks pass real
 * failures to Failed, which counts them and either sets retryAt_ or gives up; Poll, called from
 * the game loop, does the reconnecting once that time has come. A set retryAt_ thus means that a
 * failure has been dealt with and a retry is waiting.
 */
#include "connection_watch.h"

#include <cmath>

namespace brimhold {

// True goes with causes that may pass by themselves, false with a refusal the same client would
// meet again. A cause without a case of its own gets the general words and no retry.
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
  // A disconnect this client asked for is no failure; that includes the hang-up after a full
  // server, which was counted before it.
  if (stopping_ || gaveUp_ || cause == DisconnectCause::DisconnectByClientLogic) return;
  const DisconnectExplanation explanation = ExplainDisconnect(cause);
  Failed(explanation.what, explanation.retry);
}

void ConnectionWatch::OnCreateRoomFailed(ErrorCode code, const std::string&) {
  if (code != ErrorCode::ServerFull) return;
  // Recorded before hanging up, so the disconnect that follows finds the retry already set.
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
}

void ConnectionWatch::Failed(const std::string& what, bool retry) {
  if (retryAt_) return;  // one failure per try
  ++failures_;
  // Failures 1 to 4 lead to pauses of 1, 2, 4 and 8 s; the fifth in a row gives up.
  if (!retry || failures_ >= MaxTries) {
    gaveUp_ = true;
    hooks_.say("Giving up: " + what + (retry ? " (" + std::to_string(failures_) + " tries)." : "."));
    return;
  }
  const double pause = FirstPause * std::pow(2.0, failures_ - 1);
  retryAt_ = hooks_.now() + pause;
  hooks_.say("Connection failed: " + what + "; trying again in " + std::to_string(static_cast<int>(pause)) +
             " s (try " + std::to_string(failures_ + 1) + " of " + std::to_string(MaxTries) + ").");
}

void ConnectionWatch::Poll() {
  if (!retryAt_ || stopping_ || hooks_.now() < *retryAt_) return;
  // Cleared before the call, or Failed would ignore a failure reported while reconnecting.
  retryAt_.reset();
  hooks_.reconnect();
}

}  // namespace brimhold
