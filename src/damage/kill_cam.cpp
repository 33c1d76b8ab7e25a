/*
 * Moves the camera around a target after the local player's death. Enabling it resets the angles
 * and detaches it, at once or after WaitSeconds, and SetTarget records whom to follow. Each Update
 * then turns, orbits and last chooses the target, so a new choice shows on the following frame.
 * The angles x and y and the smoothed radius hitDistance carry over between frames.
 */
#include "damage/kill_cam.h"

#include "match/player_stats.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/input/virtual_input.h"
#include "platform/math/scalar.h"
#include "platform/physics/physics_world.h"
#include "util/settings.h"

namespace brimhold {
namespace {

constexpr const char* kRefreshList = "RefreshList";
constexpr std::string_view kLeftOut = "AnimSoldier";
constexpr float kTargetHeight = 1;
constexpr float kObstacleReach = 0.75f;

std::vector<Handle<GameObject>> Tagged(std::string_view tag, bool skipLeftOut) {
  std::vector<Handle<GameObject>> found;
  for (GameObject* object : GameObject::FindGameObjectsWithTag(tag))
    if (!skipLeftOut || object->name != kLeftOut) found.emplace_back(object);
  return found;
}

}  // namespace

// Numbers of 0 or below, such as -1 for no killer, skip the lookup. The local player also yields
// null, so after a suicide the camera falls back to its default target.
GameObject* PlayerObjectOf(int actor) {
  PlayerStats* stats = actor > 0 ? PlayerStats::Find(actor) : nullptr;
  return stats && !stats->IsMine() ? &stats->gameObject() : nullptr;
}

// Takes off at most one full turn before clamping: with limits -20 and 80, 370 becomes 10, while
// 100 becomes 80.
float KillCam::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Clamp(angle, min, max);
}

int KillCam::WatchedActor() const {
  const GameObject* watched = target.Get();
  const PlayerStats* stats = watched ? watched->GetComponent<PlayerStats>() : nullptr;
  return stats ? stats->PlayerID() : 0;
}

void KillCam::OnEnable() {
  x = 30;
  y = 30;
  if (canSpectate) InvokeRepeating(kRefreshList, 1, 1, [this] { RefreshWatchList(); });
  if (WaitSeconds > 0) {
    isWait = true;
    wait_ = StartTask(DetachAfterWait());
  } else {
    Detach();
  }
  // The settings are read once per enabling; a change made while watching takes effect at the next
  // one.
  invertX = utility::Settings::GetInvertX();
  invertY = utility::Settings::GetInvertY();
  sensitivity = utility::Settings::GetTouchSensitivity();
}

void KillCam::OnDisable() { CancelInvoke(kRefreshList); }

Task KillCam::DetachAfterWait() {
  co_await WaitForSeconds(WaitSeconds);
  Detach();
  // Cleared only after Detach, so Update does not start orbiting while the camera still hangs on
  // the body.
  isWait = false;
}

void KillCam::Detach() { transform().SetParent(nullptr, true); }

void KillCam::RefreshWatchList() { OtherList = Tagged(TagTargets, true); }

void KillCam::SetTarget(int killerActor) {
  // The number is kept, not just the object found now, because ChooseTarget looks the killer up
  // again every frame.
  Follow = killerActor;
  Refresh();
}

void KillCam::Refresh() {
  if (GameObject* killer = PlayerObjectOf(Follow)) {
    target = killer;
  } else if (canSpectate) {
    OtherList = Tagged(TagTargets, false);
  } else {
    target = defaultTransform;
  }
}

void KillCam::Update() {
  if (isWait) return;
  const float dt = Time::Current().deltaTime();
  if (const GameObject* around = target.Get()) {
    Turn(dt);
    Orbit(*around, dt);
  }
  ChooseTarget();
}

// The vertical finger movement turns the camera around the target, the horizontal one
// raises or lowers it.
void KillCam::Turn(float dt) {
  const std::vector<Touch>& touches = VirtualInput::Current().touches().Touches();
  if (touches.empty() || touches.front().phase != TouchPhase::Moved) return;
  const Vec2 d = touches.front().deltaPosition;
  // With the defaults, a movement of 10 on both axes in 0.02 s changes x by -84 degrees and y by
  // +8.4; only x scales with distance.
  x += (invertY ? d.y * dt : -d.y * dt) * xSpeed * sensitivity * distance * 0.01f;
  y -= (invertX ? d.x * dt : -d.x * dt) * ySpeed * sensitivity * 0.01f;
}

void KillCam::Orbit(const GameObject& around, float dt) {
  // The clamped angle is stored back, so swiping past a limit builds up no excess that must be
  // undone first.
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const Quat rotation = Quat::Euler(y, x, 0);
  transform().SetRotation(rotation);
  const Vec3 centre = around.transform().position();
  const Vec3 wanted = rotation * Vec3{0, 0, -distance} + centre + Vec3{0, kTargetHeight, 0};
  const Vec3 towards = (wanted - centre).Normalized();
  // At distance 10 the ray reaches 7.5. A hit at 5 pulls the radius in to 5; one at 1.5, below
  // minDistance, is ignored and the radius stays 10.
  const auto hit = CurrentPhysicsWorld().Raycast(centre, towards, kObstacleReach * distance);
  const float reach = hit && hit->distance >= minDistance ? hit->distance : distance;
  // The radius eases instead of jumping: from 0 towards 10 with dt 0.02 and stickiness 5 it goes
  // to 1, then 1.9.
  hitDistance = Lerp(hitDistance, reach, dt * cameraStickiness);
  const Vec3 at =
      SmoothMovement ? Vec3::Lerp(transform().position(), centre + towards * hitDistance, dt * SpeedSmooth) : wanted;
  transform().SetPosition(at);
}

void KillCam::ChooseTarget() {
  if (VirtualInput::Current().GetButtonDown(InputAction::Jump) && !OtherList.empty()) {
    isSearch = true;
    CurrentOther = CurrentOther + 1 >= static_cast<int>(OtherList.size()) ? 0 : CurrentOther + 1;
  }
  // Once Jump has started the search, the killer is no longer followed.
  if (isSearch) {
    // The list is rebuilt every second and may have shrunk since the index was chosen, so the
    // index is checked on each frame: index 2 with two entries left gives the default target.
    const bool valid = canSpectate && CurrentOther >= 0 && CurrentOther < static_cast<int>(OtherList.size());
    target = valid ? OtherList[static_cast<std::size_t>(CurrentOther)] : defaultTransform;
    return;
  }
  GameObject* killer = PlayerObjectOf(Follow);
  target = killer ? Handle<GameObject>(killer) : defaultTransform;
}

}  // namespace brimhold
