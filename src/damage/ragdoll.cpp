/*
 * Lets the dead body fall, sets the kill camera on the killer and clears everything once the match
 * allows a respawn. Setup and SetVelocity must be called before Start, which uses both values.
 * Update then polls the match until TearDown runs.
 */
#include "damage/ragdoll.h"

#include "damage/kill_cam.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/net/net_room.h"
#include "platform/physics/components/physics_scene.h"
#include "platform/physics/components/rigidbody.h"
#include "util/text_sanitiser.h"

namespace brimhold {

void Ragdoll::Start() {
  if (const RoomMember* local = NetRoom::Current().LocalPlayer()) gameObject().name = SanitizeText(local->NickName);
  // Collected before ChangeRagdoll, which loops over this list.
  for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>()) rigidbodies_.emplace_back(body);
  PhysicsWorld& world = PhysicsScene::Current().world();
  // Pivots are converted to world space in the starting pose, before the bones are released; a
  // joint missing either bone is skipped.
  for (const RagdollJoint& joint : joints)
    if (joint.a && joint.b)
      world.CreateBallJoint(joint.a->id(), joint.b->id(), transform().TransformPoint(joint.pivot));
  ChangeRagdoll(true);
  if (KillCam* camera = killCam.Get()) {
    camera->SetEnabled(true);
    camera->SetTarget(killer_);
  }
}

void Ragdoll::ChangeRagdoll(bool limp) {
  const float dt = Time::Current().deltaTime();
  // A velocity of 3 at dt 0.02 gives a push of 150 with factor 1. A frame with dt 0 gives none,
  // which avoids dividing by zero.
  const Vec3 push = limp && dt > 0 && velocity_ != Vec3{} ? velocity_ / dt * ForceFactor : Vec3{};
  for (const Handle<Rigidbody>& handle : rigidbodies_) {
    Rigidbody* body = handle.Get();
    if (!body) continue;
    // Must precede the impulse, since a kinematic body does not respond to one.
    body->SetKinematic(!limp);
    if (push != Vec3{}) body->AddImpulse(push);
  }
}

void Ragdoll::Update() {
  GameManager* manager = GameManager::Instance();
  if (manager && manager->CanRespawn()) TearDown();
}

void Ragdoll::TearDown() {
  if (tornDown_) return;
  // Set first, so a call back into TearDown from the steps below does nothing.
  tornDown_ = true;
  if (GameManager* manager = GameManager::Instance()) manager->DestroyPlayer();
  EventHandler::OnSpectatingEndEvent();
  // The camera has left the body's hierarchy by detaching, so destroying the body would not remove
  // it.
  if (KillCam* camera = killCam.Get()) Destroy(&camera->gameObject());
  Destroy(&gameObject());
}

}  // namespace brimhold
