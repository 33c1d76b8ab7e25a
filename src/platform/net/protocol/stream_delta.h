#pragma once

#include <optional>

#include "platform/net/protocol/stream_lanes.h"

namespace brimhold::protocol {

// A delta is taken lane by lane against a prediction from its base: every lane stays as it
// was, except that positions move on with the mean of the base's and the new velocity over
// the time between the two timestamps. Whole-number arithmetic throughout, so that both
// ends predict alike on any machine.

// What must be added to the prediction from base to give now; both of the same kind.
StreamLanes StreamDelta(const StreamLanes& base, const StreamLanes& now);
// now again from its base and its delta; nothing when the kinds differ or a lane comes out
// of its range.
std::optional<StreamLanes> ApplyStreamDelta(const StreamLanes& base, const StreamLanes& delta);

}  // namespace brimhold::protocol
