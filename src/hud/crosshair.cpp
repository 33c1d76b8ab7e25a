/*
 * Moves the crosshair arms and the damage marker on the shared CrosshairCanvas. Crosshair follows
 * the weapon last announced by the draw event and eases the arms' distance and opacity towards
 * targets set by movement, spread and aiming. DamageIndicator keeps the place an attack came from
 * and recomputes the marker's angle each frame while it is visible. Both do nothing in a frame
 * without a canvas.
 */
#include "hud/crosshair.h"

#include <algorithm>
#include <cmath>

#include "hud/crosshair_canvas.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/scene_instance.h"
#include "net/network_player.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "weapons/weapon.h"

namespace brimhold {
namespace {

// The clamp keeps a long frame from overshooting: a factor of 1.6 counts as 1 and lands exactly on
// the target.
float Approach(float from, float to, float factor) { return from + (to - from) * std::clamp(factor, 0.0f, 1.0f); }

// The camera's forward on the ground: the eyes while the local player lives.
Vec3 ViewForward() {
  const GameObject* eyes = GameObject::Find("CameraHolder");
  if (!eyes) eyes = GameObject::Find("RoomCamera");
  return eyes ? eyes->transform().rotation() * Vec3{0, 0, 1} : Vec3{0, 0, 1};
}

Vec3 LocalBody() {
  const NetworkPlayer* local = NetworkPlayer::LocalPlayer();
  return local ? local->transform().position() : Vec3{};
}

}  // namespace

void Crosshair::Awake() { topY_ = 0; }

void Crosshair::OnEnable() {
  drawListener_ = EventHandler::OnWeaponDraw().Add([this](Weapon& weapon) { currentWeapon_ = &weapon; });
}

void Crosshair::OnDisable() {
  drawListener_.Reset();
  // Torn down with the HUD, the canvas may already be gone.
  if (CrosshairCanvas* ui = CrosshairCanvas::Instance(); ui && !gameObject().IsBeingDestroyed())
    ui->root->active = false;
  armOffset = {};
}

void Crosshair::Update() {
  CrosshairCanvas* ui = CrosshairCanvas::Instance();
  if (!ui) return;
  const GameManager* manager = GameManager::Instance();
  const bool playing = manager && manager->IsAlive();
  ui->root->active = playing;
  Weapon* weapon = currentWeapon_.Get();
  if (!playing || !weapon) return;
  const float factor = weapon->CurrentSmooth() * Time::Current().deltaTime();
  const bool faded = weapon->Aimed();
  alpha = Approach(alpha, faded ? 0.0f : 1.0f, factor);
  // Easing closes only a part of the gap each frame and may never quite arrive, so values near
  // either end are snapped to it.
  if (alpha <= 0.005f) alpha = 0;
  if (alpha >= 0.995f) alpha = 1;
  const NetworkPlayer* local = NetworkPlayer::LocalPlayer();
  const Vec3 velocity = local ? local->Velocity() : Vec3{};
  const float v = velocity.Magnitude();
  const float spread = weapon->Aimed() ? 0.0f : topY_ + weapon->CurrentSpread() * movementScale;
  // Speed widens the arms even while aiming; aiming removes only the spread part.
  armOffset.y = Approach(armOffset.y, v + spread, factor);
  SetArms(armOffset.y, alpha);
}

// The canvas must exist, which Update has checked before calling. In this layout negative y is up:
// an offset of 10 puts the top arm at -37 and the bottom one at 37.
void Crosshair::SetArms(float offset, float alphaNow) {
  CrosshairCanvas* ui = CrosshairCanvas::Instance();
  constexpr float gap = 14 + 13;  // the arms' resting distance from the centre
  ui->top->layout.offset = {0, -gap - offset};
  ui->bottom->layout.offset = {0, gap + offset};
  ui->left->layout.offset = {-gap - offset, 0};
  ui->right->layout.offset = {gap + offset, 0};
  for (UiImage* arm : {ui->top, ui->bottom, ui->left, ui->right}) arm->color = {1, 1, 1, alphaNow};
}

DamageIndicator* DamageIndicator::Instance() { return SceneInstance<DamageIndicator>::Get(); }

void DamageIndicator::Awake() { SceneInstance<DamageIndicator>::Set(this); }

void DamageIndicator::AttackFrom(Vec3 position) {
  // A world position despite the field's name. Update subtracts the player's position from it, so
  // the marker keeps pointing at that spot as the player moves or turns.
  attackDirection_ = position;
  // Counts down by one per second and is capped at 1 when shown: two seconds at full strength,
  // then one second of fading. A new hit restarts it.
  alpha = 3;
}

void DamageIndicator::Update() {
  CrosshairCanvas* ui = CrosshairCanvas::Instance();
  if (!ui || alpha <= 0) return;
  alpha = std::max(0.0f, alpha - Time::Current().deltaTime());
  Vec3 direction = attackDirection_ - LocalBody();
  // Height is dropped from both vectors, so looking up or down does not shift the marker.
  direction.y = 0;
  Vec3 forward = ViewForward();
  forward.y = 0;
  const float dl = direction.Magnitude();
  const float fl = forward.Magnitude();
  // A zero length has no direction and would divide by zero; the last angle is kept instead.
  if (dl > 0 && fl > 0) {
    direction = direction * (1 / dl);
    forward = forward * (1 / fl);
    const float dot = std::clamp(forward.x * direction.x + forward.z * direction.z, -1.0f, 1.0f);
    const float crossY = forward.z * direction.x - forward.x * direction.z;
    // An attack straight ahead has dot 1 and gives 0 degrees; directly to the right, dot 0 and a
    // positive crossY give 90; to the left, -90; behind, dot -1 gives a half turn, where the sign
    // makes no difference.
    rotationOffset = (1 - dot) * (crossY > 0 ? 90.0f : -90.0f);
  }
  // The marker goes round the crosshair at that angle, clockwise seen from above.
  const float radians = rotationOffset * 3.14159265f / 180;
  // On a circle of radius 170: 0 degrees gives (0, -170), above the centre, and 90 gives (170, 0),
  // to its right.
  ui->damageArrow->layout.offset = {170 * std::sin(radians), -170 * std::cos(radians)};
  ui->damageIndicator->alpha = std::min(1.0f, alpha);
}

}  // namespace brimhold
