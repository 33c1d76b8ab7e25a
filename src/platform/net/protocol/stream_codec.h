#pragma once

#include <cstdint>

#include "platform/net/protocol/stream_lanes.h"
#include "platform/net/value.h"
#include "platform/net/wire/codec.h"

namespace brimhold::protocol {

// How an entry travels. Values laid out as a player stream record go compact: field by
// field without type tags, quantised (stream_lanes.h), whole or as a delta against an
// entry of the same view the recipient has; any other values go tagged, exactly.
enum class StreamForm : std::uint8_t { Tagged, Whole, Delta };

// Deltas go from an entry this many datagrams back at most.
inline constexpr int kMaxDeltaAge = 126;

// One view's stream values. The view id goes as a varint, then a shape byte, then the rest.
struct StreamEntry {
  std::int32_t viewId = 0;
  ValueArray values;  // what is written; what is read of a tagged entry (the others: Values())
  StreamForm form = StreamForm::Tagged;
  StreamLanes lanes;          // a compact entry's; a delta's differences from its base
  std::uint8_t deltaAge = 0;  // a delta's base came this many datagrams before this one
  template <class V> void Visit(V& v) { v.Streamed(*this); }
  // The values read, made only when asked for: the server relays most entries unread. A
  // delta has none until it is resolved against its base.
  ValueArray Values() const;
};

// Compact when the values are a record within range, tagged otherwise.
void WriteStreamEntry(wire::Writer& w, std::int32_t viewId, const ValueArray& values);
void WriteWholeEntry(wire::Writer& w, std::int32_t viewId, const StreamLanes& lanes);
// Only the lanes that differ from the prediction (stream_delta.h) go; age 1 … kMaxDeltaAge.
void WriteDeltaEntry(wire::Writer& w, std::int32_t viewId, int age, const StreamLanes& delta);
// Refuses (through the reader) an unknown shape, a short or overlong field and anything the
// typed value decoder refuses.
void ReadStreamEntry(wire::Reader& r, StreamEntry& entry);

}  // namespace brimhold::protocol
