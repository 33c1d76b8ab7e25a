#pragma once

#include <cstdint>

#include "character/movement_state.h"
#include "net/network_player_state.h"
#include "net/stream_fields.h"
#include "platform/log/log.h"
#include "platform/net/protocol/player_stream_layout.h"
#include "weapons/player_state.h"

namespace brimhold {

// The player stream: what the owner of a player object writes at the serialisation rate
// and every other client reads back, one typed value per field in the order its layout's
// Visit() names (player_stream_layout.h, shared with the stream codec).
using PlayerStreamItem = BasicPlayerStreamItem<MovementState, PlayerState, PlayerState::Idle>;

// Reads a whole record of the player stream, or logs the failure; a record that did not
// read whole must change nothing.
template <class Record> bool ReadPlayerStream(NetStream& stream, Record& record) {
  if (ReadRecord(stream, record)) return true;
  LogError("Failed deserializing.");
  return false;
}

}  // namespace brimhold
