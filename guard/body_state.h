#pragma once

#include <optional>

#include "platform/math/vec3.h"
#include "platform/net/protocol/stream_codec.h"

namespace brimhold::guard {

// What one stream entry of a player body says of it: where it is and what it holds, each
// when the entry carries it.
struct BodyState {
  std::optional<Vec3> position;
  std::optional<int> weaponId;
};

// Read straight from a compact entry's lanes or a tagged entry's values; nothing for an
// entry that is not a readable player stream.
std::optional<BodyState> ReadBodyState(const protocol::StreamEntry& entry);

}  // namespace brimhold::guard
