#pragma once

#include <functional>
#include <optional>

#include "hud/feed_type.h"
#include "platform/engine/component.h"
#include "platform/engine/registration.h"
#include "platform/math/color.h"
#include "platform/math/vec3.h"

namespace brimhold {

// The local player's own feedback: the hit marker that flashes on each hit it lands, the
// health read-out with the screen tint that grows as health falls, the score notices of
// its kills and captures, and the points they earned ("+110" for a headshot kill).
class LocalDamageUI : public Component {
public:
  static constexpr float hitFadeMultiplier = 8;
  static constexpr float hitAlphaAddedPerHit = 2;
  static constexpr float MaxHitAlpha = 1.5f * hitAlphaAddedPerHit;
  static constexpr float CashShowTime = 3;

  static LocalDamageUI* Instance();

  // Where the score notices go (the activity list); none keeps only the points.
  std::function<void(FeedType)> localFeed;

  void AddHit(Vec3 position = {});
  void SetUIDamage(float health);
  void AddKill();
  void AddHeadShot();
  void AddFlagCapture();

  float hitAlpha = 0;
  Color tempColor{1, 1, 1, 1};
  int cashGain() const { return cash_; }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void Notice(FeedType type);
  void AddCash(float points);

  std::optional<float> shownHealth_;
  int cash_ = 0;
  float cashTimer_ = 0;
  Registration killListener_;
};

// The damage tint's opacity at that health: 25 / health, fully opaque at 0 or below.
float TintAlpha(float health);

}  // namespace brimhold
