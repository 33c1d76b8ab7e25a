#pragma once

#include <cstdint>

#include "platform/net/protocol/player_stream_layout.h"
#include "platform/net/value.h"
#include "platform/net/wire/codec.h"

namespace brimhold::protocol {

// The compact encoding of one stream entry: the view id as a varint, a shape byte, then the
// values. Values laid out as a player stream record (player_stream_layout.h) go field by
// field without type tags, positions, rotations, velocities and angles quantised; any other
// values go tagged, as typed values. Decoding gives back the same value types in the same
// order, each quantised field within the bound below of what was written; a field outside
// its range sends the whole entry tagged, exactly.
inline constexpr float kPositionStep = 1.0f / 512;  // metres, within ±16383 m
inline constexpr float kVelocityStep = 1.0f / 128;  // metres a second, within ±255 m/s
inline constexpr float kAngleStep = 1.0f / 128;     // degrees, within ±255°
// Each component of a rotation decodes within this of the written one, which must be a unit
// quaternion (to 1e-4 in its squared length).
inline constexpr float kRotationBound = 2e-4f;

void WriteStreamEntry(wire::Writer& w, std::int32_t viewId, const ValueArray& values);
// Refuses (through the reader) an unknown shape, a short or overlong field and anything the
// typed value decoder refuses.
void ReadStreamEntry(wire::Reader& r, std::int32_t& viewId, ValueArray& values);

// The player stream's records with their enumerations as bytes, as whatever reads player
// streams outside the game (the codec, the server) sees them.
using PlayerStreamRecord = BasicPlayerStreamItem<std::uint8_t, std::uint8_t>;
// A decoded entry's values as a record, when they are laid out exactly as one (types, count
// and order); false otherwise.
bool ReadPlayerStreamRecord(const ValueArray& values, PlayerStreamRecord& out);
bool ReadPlayerStreamRecord(const ValueArray& values, PlayerStreamMovement& out);

}  // namespace brimhold::protocol
