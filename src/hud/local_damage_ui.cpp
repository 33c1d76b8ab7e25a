/*
 * Turns the local player's hits, kills and health into what the HUD canvases show. Hits and kill
 * points only raise a value; Update then fades the marker, times out the points and redraws the
 * health when it changes. A missing canvas skips that output.
 */
#include "hud/local_damage_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "damage/player_damage_handler.h"
#include "hud/crosshair_canvas.h"
#include "hud/fp_canvas.h"
#include "match/event_handler.h"
#include "match/scene_instance.h"
#include "platform/engine/clock.h"

namespace brimhold {
namespace {

constexpr Color kTint{0.75f, 0.02f, 0.02f, 1};  // the tint image's own colour

}  // namespace

// 100 gives 0.25, 50 gives 0.5, and from 25 down the cap holds it at 1. Testing for 0 first avoids
// the division.
float TintAlpha(float health) { return health <= 0 ? 1.0f : std::min(1.0f, 25.0f / health); }

LocalDamageUI* LocalDamageUI::Instance() { return SceneInstance<LocalDamageUI>::Get(); }

void LocalDamageUI::Awake() { SceneInstance<LocalDamageUI>::Set(this); }

void LocalDamageUI::OnEnable() {
  killListener_ = EventHandler::OnKill().Add([this](const std::string&, float amount) { AddCash(amount); });
}

void LocalDamageUI::OnDisable() { killListener_.Reset(); }

void LocalDamageUI::AddHit(Vec3) { hitAlpha += hitAlphaAddedPerHit; }

void LocalDamageUI::SetUIDamage(float health) {
  // Nearest, halves to even, as a 16-bit integer.
  const auto h = static_cast<std::int16_t>(std::clamp(std::nearbyint(health), -32768.0f, 32767.0f));
  tempColor = kTint;
  tempColor.a = TintAlpha(h);
  if (FPCanvas* hud = FPCanvas::Instance()) {
    hud->SetHealthText("+" + std::to_string(h));
    hud->SetTint(tempColor);
  }
}

void LocalDamageUI::AddKill() { Notice(FeedType::Enemy_Killed); }
void LocalDamageUI::AddHeadShot() { Notice(FeedType::Headshot); }
void LocalDamageUI::AddFlagCapture() { Notice(FeedType::Flag_Captured); }

void LocalDamageUI::Notice(FeedType type) {
  if (localFeed) localFeed(type);
}

// The points of one kill arrive as a frame's score events: they add up while shown.
void LocalDamageUI::AddCash(float points) {
  cash_ = (cashTimer_ > 0 ? cash_ : 0) + static_cast<int>(std::lround(points));
  cashTimer_ = CashShowTime;
  if (FPCanvas* hud = FPCanvas::Instance()) hud->SetCashGain(cash_);
}

void LocalDamageUI::Update() {
  const float dt = Time::Current().deltaTime();
  // One hit adds 2 and fades at 8 a second: full marker for about 0.125 s, gone after 0.25 s. The
  // cap of 3 limits a burst to 0.375 s.
  hitAlpha = std::clamp(hitAlpha - dt * hitFadeMultiplier, 0.0f, MaxHitAlpha);
  if (CrosshairCanvas* crosshair = CrosshairCanvas::Instance()) crosshair->SetHitMarker(std::min(1.0f, hitAlpha));
  // The timer counts down inside the test, so the frame that crosses zero clears the points once.
  if (cashTimer_ > 0 && (cashTimer_ -= dt) <= 0)
    if (FPCanvas* hud = FPCanvas::Instance()) hud->SetCashGain(0);
  const damage::PlayerDamageHandler* local = damage::PlayerDamageHandler::LocalPlayer();
  if (!local) return;
  // Empty before the first reading, so that one is shown whatever its value.
  if (shownHealth_ != local->Health()) {
    shownHealth_ = local->Health();
    SetUIDamage(*shownHealth_);
  }
}

}  // namespace brimhold
