/*
 * Keeps the marks of gunfire in four ring pools and turns them into model parts. Each shot event
 * fills slots, Update ages them and retires those past their pool's lifetime, and AddParts draws
 * what is still live. Drawing does not change the pools, so time passes for them in Update alone.
 */
#include "visuals/effects.h"

namespace brimhold {
namespace {

// Dead slots age too; Take resets the whole slot, age included, so a reused one starts from zero.
template <typename PoolT> void Age(PoolT& pool, float dt, float lifetime) {
  for (auto& e : pool.slots) {
    e.age += dt;
    if (e.age >= lifetime) e.live = false;
  }
}

template <typename PoolT> std::size_t CountLive(const PoolT& pool) {
  std::size_t live = 0;
  for (const auto& e : pool.slots) live += e.live ? 1 : 0;
  return live;
}

}  // namespace

void ShotEffects::MuzzleFlash(Vec3 position, Quat rotation) {
  Effect& e = flashes_.Take();
  e.position = position;
  e.rotation = rotation;
}

void ShotEffects::Tracer(Vec3 from, Vec3 to) {
  const Vec3 span = to - from;
  // Ends closer than 0.001 give no usable direction to normalize, so they take no slot.
  if (span.SqrMagnitude() < 1e-6f) return;
  Effect& e = tracers_.Take();
  e.position = (from + to) * 0.5f;
  // The box is stretched along its own Y axis, so up is what has to turn onto the path.
  e.rotation = Quat::FromToRotation(Vec3::Up(), span.Normalized());
  e.length = span.Magnitude();
}

void ShotEffects::Impact(Vec3 position, Vec3 normal) {
  Effect& puff = impacts_.Take();
  puff.position = position + normal * 0.05f;
  Effect& hole = holes_.Take();
  hole.rotation = Quat::FromToRotation(Vec3::Up(), normal.Normalized());
  // Lifted slightly along the normal so the thin disc does not flicker against the surface.
  hole.position = position + normal * 0.005f;
}

void ShotEffects::Update(float dt) {
  Age(flashes_, dt, FlashSeconds);
  Age(tracers_, dt, TracerSeconds);
  Age(impacts_, dt, ImpactSeconds);
  Age(holes_, dt, HoleSeconds);
}

std::size_t ShotEffects::Live() const {
  return CountLive(flashes_) + CountLive(tracers_) + CountLive(impacts_) + CountLive(holes_);
}

void ShotEffects::AddParts(const ShapeMeshes& meshes, std::vector<ModelPart>& parts) const {
  for (const Effect& e : flashes_.slots)
    if (e.live) parts.push_back({meshes.box, {e.position, e.rotation, {0.12f, 0.12f, 0.2f}, {1.6f, 1.3f, 0.5f, 1}}});
  for (const Effect& e : tracers_.slots)
    if (e.live)
      parts.push_back({meshes.box, {e.position, e.rotation, {0.02f, e.length, 0.02f}, {1.5f, 1.3f, 0.6f, 1}}});
  for (const Effect& e : impacts_.slots) {
    if (!e.live) continue;
    // Grows from 0.1 at birth towards 0.42 at the end of its 0.4 seconds.
    const float size = 0.1f + e.age * 0.8f;
    parts.push_back({meshes.box, {e.position, Quat::Identity(), {size, size, size}, {0.7f, 0.68f, 0.62f, 1}}});
  }
  for (const Effect& e : holes_.slots)
    if (e.live)
      parts.push_back({meshes.cylinder, {e.position, e.rotation, {0.05f, 0.004f, 0.05f}, {0.05f, 0.05f, 0.05f, 1}}});
}

}  // namespace brimhold
