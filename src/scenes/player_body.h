#pragma once

#include <array>
#include <string_view>

#include "platform/math/vec3.h"

namespace brimhold {

class GameObject;

// One hit box of the player body, placed from the middle of the player's capsule.
struct BodyRegion {
  std::string_view name;
  float radius;
  float height;  // 0 for a sphere; a capsule stands along y
  Vec3 position;
  float multiplier;
  bool partOfHead;
};

inline constexpr std::array<BodyRegion, 7> PlayerBodyRegions{{
    {"Head", 0.15f, 0, {0, 0.72f, 0}, 2.0f, true},
    {"Chest", 0.22f, 0.6f, {0, 0.3f, 0}, 1.0f, false},
    {"Stomach", 0.2f, 0.45f, {0, -0.1f, 0}, 1.0f, false},
    {"ArmLeft", 0.07f, 0.6f, {-0.3f, 0.25f, 0}, 0.75f, false},
    {"ArmRight", 0.07f, 0.6f, {0.3f, 0.25f, 0}, 0.75f, false},
    {"LegLeft", 0.09f, 0.9f, {-0.12f, -0.55f, 0}, 0.75f, false},
    {"LegRight", 0.09f, 0.9f, {0.12f, -0.55f, 0}, 0.75f, false},
}};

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

// The third-person body under `remoteRoot`: one kinematic hit box per region, tagged
// "BodyPart", and the manager that lets them fall at death. Only other players' copies
// have it active: the owner's client hides its own body.
void AddPlayerBody(GameObject& root, GameObject& remoteRoot);
// The local player's dead body: the same regions as capsules, jointed.
void RegisterRagdollTemplate();

}  // namespace brimhold
