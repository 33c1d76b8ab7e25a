#pragma once

#include <array>
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/math/vec3.h"
#include "rules/body_regions.h"

namespace brimhold {

class Component;
class GameObject;

// Where the dead body's bones hold together: the region of each joint, the one it hangs
// from, and the point, placed as the regions are.
struct BodyJoint {
  std::string_view region;
  std::string_view parent;
  Vec3 pivot;
};

inline constexpr std::array<BodyJoint, 6> PlayerBodyJoints{{
    {"Head", "Chest", {0, 0.58f, 0}},
    {"Stomach", "Chest", {0, 0.08f, 0}},
    {"ArmLeft", "Chest", {-0.3f, 0.53f, 0}},
    {"ArmRight", "Chest", {0.3f, 0.53f, 0}},
    {"LegLeft", "Stomach", {-0.12f, -0.12f, 0}},
    {"LegRight", "Stomach", {0.12f, -0.12f, 0}},
}};

inline constexpr std::string_view RagdollTemplateName = "ragdoll";
inline constexpr std::string_view KillCameraName = "KillCamera";
inline constexpr float KillCameraWait = 1.5f;  // seconds on the body before it leaves

// What the windowed game puts on a remote root that a limp body switches off: the body
// animation (a damage::IBodyMotion) and what switches it off out of view. None headless.
struct BodyScripts {
  Handle<Component> Animation;
  Handle<Component> Visibility;
};

// The third-person body under `remoteRoot`: one kinematic hit box per region, tagged
// "BodyPart", and the manager that lets them fall at death. Only other players' copies
// have it active: the owner's client hides its own body.
void AddPlayerBody(GameObject& root, GameObject& remoteRoot, const BodyScripts& scripts);
// The local player's dead body: the same regions as capsules, jointed.
void RegisterRagdollTemplate();

}  // namespace brimhold
