/*
 * Builds two bodies from the same region table. AddPlayerBody makes the kinematic hit boxes under
 * a player's remote root and connects them to the BodyPartManager and the damage handler.
 * BuildRagdoll makes the non-kinematic, jointed body with its kill camera, and runs through the
 * template registered under RagdollTemplateName, the name the damage handler is given. AddBone
 * serves both, so a changed region changes both bodies.
 */
#include "scenes/player_body.h"

#include <map>
#include <string>

#include "damage/body_part.h"
#include "damage/body_part_manager.h"
#include "damage/kill_cam.h"
#include "damage/player_damage_handler.h"
#include "damage/ragdoll.h"
#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "platform/physics/components/collider.h"
#include "platform/physics/components/physics_scene.h"
#include "platform/physics/components/rigidbody.h"

namespace brimhold {
namespace {

// A height of zero or less marks a region as a sphere, which uses the radius alone.
ColliderShape ShapeOf(const BodyRegion& region) {
  return region.height > 0 ? ColliderShape::Capsule(region.radius, region.height)
                           : ColliderShape::Sphere(region.radius);
}

// Bones are direct children of the given parent, not of one another, so region.position is
// measured from the body's root.
Rigidbody* AddBone(GameObject& parent, const BodyRegion& region, bool kinematic, int layer) {
  GameObject* bone = GameObject::Create(std::string(region.name), &parent.transform());
  bone->transform().localPosition = region.position;
  bone->layer = layer;
  auto* body = bone->AddComponent<Rigidbody>();
  body->settings.isKinematic = kinematic;
  body->settings.mass = 5;
  bone->AddComponent<Collider>(ShapeOf(region))->node = std::string(region.name);
  return body;
}

// Falls back to layer 0 when the physics world gives no layer for the name.
int LimpLayer() { return PhysicsScene::Current().world().Layers().Add(BodyPartManager::LimpLayerName).value_or(0); }

// Behind and above the body, looking down at it, until it leaves to orbit the killer.
KillCam* AddKillCamera(GameObject& root) {
  GameObject* camera = GameObject::Create(std::string(KillCameraName), &root.transform());
  camera->transform().localPosition = {0, 2.5f, -4};
  camera->transform().localRotation = Quat::Euler(30, 0, 0);
  auto* killCam = camera->AddComponent<KillCam>();
  killCam->WaitSeconds = KillCameraWait;
  killCam->defaultTransform = &root;
  // Starts switched off, so the camera does nothing until it is enabled.
  killCam->SetEnabled(false);
  return killCam;
}

void BuildRagdoll(GameObject& root) {
  auto* ragdoll = root.AddComponent<Ragdoll>();
  const int layer = LimpLayer();
  std::map<std::string_view, Handle<Rigidbody>> bones;
  for (const BodyRegion& region : PlayerBodyRegions)
    bones[region.name] = AddBone(root, region, /*kinematic=*/false, layer);
  // All bones must exist before the joints are made. The names in PlayerBodyJoints must match
  // region names exactly, because operator[] would add an empty handle for an unknown one.
  for (const BodyJoint& joint : PlayerBodyJoints)
    ragdoll->joints.push_back({bones[joint.region], bones[joint.parent], joint.pivot});
  ragdoll->killCam = AddKillCamera(root);
}

}  // namespace

void AddPlayerBody(GameObject& root, GameObject& remoteRoot, const BodyScripts& scripts) {
  GameObject* bodyObject = GameObject::Create("Body", &remoteRoot.transform());
  auto* manager = bodyObject->AddComponent<BodyPartManager>();
  for (const BodyRegion& region : PlayerBodyRegions) {
    Rigidbody* bone = AddBone(*bodyObject, region, /*kinematic=*/true, CollisionLayers::DefaultLayer);
    bone->gameObject().tag = BodyPartManager::HitBoxTag;
    auto* part = bone->gameObject().AddComponent<BodyPart>();
    part->multiplier = region.multiplier;
    part->partOfHead = region.partOfHead;
    // Both lists grow together, so the same index means the same bone in each.
    manager->rigidbodies.emplace_back(bone);
    manager->affectedChildren.emplace_back(&bone->gameObject());
  }
  manager->PlayerAnimation = scripts.Animation;
  manager->OnVisible = scripts.Visibility;
  // The handler has to be on the root before this call; without one, neither the hit boxes nor the
  // ragdoll name is passed on.
  if (auto* handler = root.GetComponent<damage::PlayerDamageHandler>()) {
    handler->hitboxManager = manager;
    handler->ragdollTemplate = std::string(RagdollTemplateName);
  }
}

void RegisterRagdollTemplate() { Templates::Current().Register(std::string(RagdollTemplateName), BuildRagdoll); }

}  // namespace brimhold
