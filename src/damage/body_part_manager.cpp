/*
 * Switches a player's hit boxes between standing and limp. SetRagdolled runs the change: it saves
 * or restores the bones' pose, changes the collision layer, frees or fixes the rigidbodies, tells
 * the weapon model and turns the body scripts on or off. The saved poses match rigidbodies by
 * index, so that list must keep its order while the body is limp.
 */
#include "damage/body_part_manager.h"

#include "damage/limp_body.h"
#include "match/player_stats.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/physics_scene.h"
#include "platform/physics/components/rigidbody.h"

namespace brimhold {
namespace {

int LayerIndex(const char* name) {
  // A name that yields no layer index falls back to the default layer.
  return PhysicsScene::Current().world().Layers().Add(name).value_or(CollisionLayers::DefaultLayer);
}

GameObject& RootOf(GameObject& object) {
  Transform* root = &object.transform();
  while (root->parent()) root = root->parent();
  return root->gameObject();
}

}  // namespace

void BodyPartManager::Start() {
  GameObject& root = RootOf(gameObject());
  stats_ = PlayerStats::GetInstance(&root);
  if (!stats_) LogError("Couldn't find stats component on object " + root.name);
}

void BodyPartManager::OnEnable() { SetKinematic(true); }

void BodyPartManager::SetKinematic(bool kinematic) {
  for (const Handle<Rigidbody>& body : rigidbodies)
    if (Rigidbody* rigidbody = body.Get()) rigidbody->SetKinematic(kinematic);
}

void BodyPartManager::SetLayer(int layer) {
  for (const Handle<GameObject>& child : affectedChildren) {
    GameObject* object = child.Get();
    if (!object || object->layer == layer) continue;
    object->layer = layer;
    // Rebuilt so the collider takes up the new layer; objects already on it are skipped above.
    if (Collider* collider = object->GetComponent<Collider>()) collider->Rebuild();
  }
}

void BodyPartManager::RememberPose() {
  standing_.clear();
  for (const Handle<Rigidbody>& body : rigidbodies) {
    const Rigidbody* rigidbody = body.Get();
    // An empty handle still gets an entry, which keeps the indices in step.
    standing_.push_back(rigidbody ? Pose{rigidbody->transform().localPosition, rigidbody->transform().localRotation}
                                  : Pose{{}, Quat::Identity()});
  }
}

// Back in the pose the body stood in, so that the bones follow the player again.
void BodyPartManager::StandUp() {
  // Stops at the shorter list, so a body added after the pose was saved stays as it is.
  for (std::size_t i = 0; i < rigidbodies.size() && i < standing_.size(); ++i) {
    Rigidbody* rigidbody = rigidbodies[i].Get();
    if (!rigidbody) continue;
    rigidbody->transform().localPosition = standing_[i].localPosition;
    rigidbody->transform().localRotation = standing_[i].localRotation;
  }
}

void BodyPartManager::PassToWeaponModel(bool limp) {
  if (auto* holder = gameObject().GetComponentInParent<damage::IWeaponModelHolder>())
    holder->SetWeaponRagdolled(limp);
  else
    LogError("Null networkplayermanager.");
}

void BodyPartManager::SetBodyScripts(bool on) {
  for (const Handle<Component>& script : {PlayerAnimation, OnVisible})
    if (Component* behaviour = script.Get()) behaviour->SetEnabled(on);
}

// The bones keep falling the way the player was moving.
void BodyPartManager::Fall() {
  const auto* motion = dynamic_cast<const damage::IBodyMotion*>(PlayerAnimation.Get());
  // Without a body motion the bones start from rest.
  const Vec3 velocity = motion ? motion->BodyVelocity() : Vec3{};
  for (const Handle<Rigidbody>& body : rigidbodies)
    if (Rigidbody* rigidbody = body.Get()) rigidbody->SetVelocity(velocity);
}

void BodyPartManager::SetRagdolled(bool limp) {
  // Only on the change from standing: a second limp call would otherwise save the fallen pose as
  // the standing one.
  if (limp && !ragdolled_) RememberPose();
  if (!limp && ragdolled_) StandUp();
  SetLayer(LayerIndex(limp ? LimpLayerName : StandingLayerName));
  for (const Handle<Rigidbody>& body : rigidbodies) {
    Rigidbody* rigidbody = body.Get();
    if (!rigidbody) {
      LogWarning("Null rigidbody");
      continue;
    }
    rigidbody->SetKinematic(!limp);
  }
  PassToWeaponModel(limp);
  // After the bodies stop being kinematic, and before SetBodyScripts switches off the animation
  // whose velocity it reads.
  if (limp) Fall();
  SetBodyScripts(!limp);
  ragdolled_ = limp;
}

}  // namespace brimhold
