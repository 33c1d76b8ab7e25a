#include "guard/movement_check.h"

#include <cmath>

#include "net/player_stream.h"

namespace brimhold::guard {
namespace {

float Horizontal(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Reads the fields a stream record's Visit() names from an entry's values where they lie, as
// the game's stream reader does (each exactly its type, and finite), without copying them.
class EntryReader {
public:
  explicit EntryReader(const ValueArray& values) : values_(values) {}
  bool Ok() const { return ok_; }
  template <class T> void operator()(T& out) {
    const T* read = ok_ && next_ < values_.size() ? values_[next_++].As<T>() : nullptr;
    ok_ = read && IsFinite(*read);
    if (ok_) out = *read;
  }

private:
  const ValueArray& values_;
  std::size_t next_ = 0;
  bool ok_ = true;
};

}  // namespace

bool MovementCheck::NearSpawn(Vec3 centre, const std::vector<Vec3>* spawns) {
  if (!spawns) return false;
  for (const Vec3& feet : *spawns)
    if (Horizontal(centre, feet) <= SpawnReachMetres && std::abs(centre.y - feet.y) <= SpawnHeightMetres) return true;
  return false;
}

bool MovementCheck::Spawn(std::int32_t viewId, Vec3 centre, const std::vector<Vec3>* spawns, std::uint32_t nowMs) {
  if (spawns && !spawns->empty() && !NearSpawn(centre, spawns)) return false;
  bodies_[viewId] = {centre, nowMs};
  return true;
}

bool MovementCheck::Move(std::int32_t viewId, const ValueArray& stream, const std::vector<Vec3>* spawns,
                         std::uint32_t nowMs) {
  const auto found = bodies_.find(viewId);
  if (found == bodies_.end()) return true;
  // The movement leads the player stream; the rest of the entry is the receivers' to read.
  PlayerStreamMovement movement;
  EntryReader reader(stream);
  movement.Visit(reader);
  if (!reader.Ok() || !movement.Has(NetworkPlayerState::SyncPosMask)) return true;
  Body& body = found->second;
  const Vec3 position = movement.position;
  const float seconds = static_cast<float>(nowMs - body.atMs) / 1000.0f;
  const float reach = MaxSpeed * (seconds + JitterSeconds) + SlackMetres;
  if (Horizontal(position, body.position) > reach && !NearSpawn(position, spawns)) return false;
  body = {position, nowMs};
  return true;
}

}  // namespace brimhold::guard
