/*
 * Tests the local player's position against the map box each frame and raises an enter or exit
 * event only when the answer changes. The events live in the client context rather than in the
 * zone, so listeners can subscribe before a zone exists.
 */
#include "modes/zone_collision.h"

#include "match/player_stats.h"
#include "match/scene_instance.h"
#include "platform/context/client_context.h"

namespace brimhold {
namespace {

struct ZoneEvents {
  EventSlot<ZoneCollision::TriggerExit> exit;
  EventSlot<ZoneCollision::TriggerEnter> enter;
};

ZoneEvents& Events() { return ClientContext::Current().Get<ZoneEvents>(); }

}  // namespace

ZoneCollision* ZoneCollision::Instance() { return SceneInstance<ZoneCollision>::Get(); }

EventSlot<ZoneCollision::TriggerExit>& ZoneCollision::OnPlayerTriggerExit() { return Events().exit; }

EventSlot<ZoneCollision::TriggerEnter>& ZoneCollision::OnPlayerTriggerEnter() { return Events().enter; }

void ZoneCollision::OnEnable() { SceneInstance<ZoneCollision>::Set(this); }

void ZoneCollision::OnDisable() {
  // Another zone enabled since may hold the slot, and must keep it.
  if (SceneInstance<ZoneCollision>::Get() == this) SceneInstance<ZoneCollision>::Set(nullptr);
}

void ZoneCollision::Update() {
  PlayerStats* local = PlayerStats::LocalPlayer();
  if (!local) {
    player_ = nullptr;
    return;
  }
  const bool inside = InsideCollider(local->transform().position());
  // A new body starts where it spawned: only its own moves cross the edge.
  if (player_.Get() != local) {
    player_ = local;
    // A body that first appears outside raises no exit; the first event it can cause is an enter.
    inside_ = inside;
    return;
  }
  if (inside == inside_) return;
  inside_ = inside;
  if (inside)
    OnPlayerTriggerEnter().Raise(*this);
  else
    OnPlayerTriggerExit().Raise(*this, messageBefore, messageAfter, startingTime);
}

}  // namespace brimhold
