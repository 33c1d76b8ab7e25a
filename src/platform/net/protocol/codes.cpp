/*
 * Gives error codes and disconnect causes their names as text, and turns the number that comes
 * with a disconnect into a cause. Values from the network may match no enumerator, so each
 * function has an answer for them.
 */
#include "platform/net/protocol/codes.h"

namespace brimhold::protocol {

const char* ToString(ErrorCode code) {
  // There is no default label, which lets compilers warn when a new enumerator has no case here.
  switch (code) {
    case ErrorCode::Ok:
      return "Ok";
    case ErrorCode::InvalidRequest:
      return "InvalidRequest";
    case ErrorCode::NotReady:
      return "NotReady";
    case ErrorCode::AlreadyInRoom:
      return "AlreadyInRoom";
    case ErrorCode::NotInRoom:
      return "NotInRoom";
    case ErrorCode::GameIdAlreadyExists:
      return "GameIdAlreadyExists";
    case ErrorCode::GameFull:
      return "GameFull";
    case ErrorCode::GameClosed:
      return "GameClosed";
    case ErrorCode::GameDoesNotExist:
      return "GameDoesNotExist";
    case ErrorCode::NoRandomMatchFound:
      return "NoRandomMatchFound";
    case ErrorCode::RejoinRefused:
      return "RejoinRefused";
    case ErrorCode::NotAllowed:
      return "NotAllowed";
    case ErrorCode::ServerFull:
      return "ServerFull";
    case ErrorCode::LimitReached:
      return "LimitReached";
  }
  // Reached by a value outside the enumeration, for instance 200 read from a message byte and cast
  // to ErrorCode.
  return "Unknown";
}

const char* ToString(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::None:
      return "None";
    case DisconnectCause::DisconnectByClientLogic:
      return "DisconnectByClientLogic";
    case DisconnectCause::ClientTimeout:
      return "ClientTimeout";
    case DisconnectCause::ServerTimeout:
      return "ServerTimeout";
    case DisconnectCause::ExceptionOnConnect:
      return "ExceptionOnConnect";
    case DisconnectCause::DisconnectByServerLogic:
      return "DisconnectByServerLogic";
    case DisconnectCause::InvalidData:
      return "InvalidData";
    case DisconnectCause::TooManyMessages:
      return "TooManyMessages";
    case DisconnectCause::MaxCcuReached:
      return "MaxCcuReached";
    case DisconnectCause::InvalidVersion:
      return "InvalidVersion";
    case DisconnectCause::ServerShutdown:
      return "ServerShutdown";
    case DisconnectCause::DisconnectByServerReasonUnknown:
      return "DisconnectByServerReasonUnknown";
    case DisconnectCause::GameRulesBroken:
      return "GameRulesBroken";
  }
  return "Unknown";
}

DisconnectCause DisconnectCauseFromWire(std::uint32_t value) {
  // Compares the full 32 bits before narrowing: 256 cast straight to the one-byte enum would
  // become 0, None. 12 still gives GameRulesBroken, while 13 becomes the unknown reason.
  // GameRulesBroken must stay the last enumerator, or this bound has to move with it.
  if (value > static_cast<std::uint32_t>(DisconnectCause::GameRulesBroken))
    return DisconnectCause::DisconnectByServerReasonUnknown;
  return static_cast<DisconnectCause>(value);
}

}  // namespace brimhold::protocol
