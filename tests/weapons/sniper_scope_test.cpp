/*
 * Follows one scope from the moment its weapon is enabled until it is disabled. The overlay is
 * created hidden under the HUD canvas, appears once the last aim toggle has waited out the aim
 * time while the listed model is hidden in exchange, and is removed when the weapon goes inactive.
 */
#include "weapons/sniper_scope.h"

#include <gtest/gtest.h>

#include "platform/engine/templates.h"
#include "weapon_fixture.h"

namespace brimhold::testing {
namespace {

using SniperScopeOverlay = WeaponTest;

TEST_F(SniperScopeOverlay, TheOverlayFollowsTheLastAimToggleOnceTheWeaponIsUp) {
  Templates::Current().Register("scope overlay", [](GameObject&) {});
  GameObject* canvas = GameObject::Create(SniperScope::CanvasName);
  // An existing child makes the order check below mean something; on an empty canvas the overlay
  // would be at index 0 anyway.
  GameObject::Create("health bar", &canvas->transform());
  ShotRecordingWeapon* weapon = MakeWeapon();  // aim time 0.1 s
  GameObject* model = GameObject::Create("model");
  // Switched off so that the scope has its overlay name and model list before the weapon is
  // enabled.
  weapon->gameObject().SetActive(false);
  auto* sniperScope = weapon->gameObject().AddComponent<SniperScope>();
  sniperScope->scopeUIImage = "scope overlay";
  sniperScope->zoomDisable = {model};
  weapon->gameObject().SetActive(true);
  Frames(6);

  GameObject* overlay = sniperScope->Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->name, "Sniper");
  EXPECT_EQ(canvas->transform().GetChild(0), &overlay->transform());  // behind the HUD
  EXPECT_FALSE(overlay->activeSelf());

  weapon->SetTargetPosition(Weapon::Position::Aim);
  // Two frames are 0.04 s, shorter than the aim time, so neither of the first two toggles comes
  // due before the next replaces it.
  Frames(2);
  weapon->SetTargetPosition(Weapon::Position::Default);
  Frames(2);
  weapon->SetTargetPosition(Weapon::Position::Aim);
  Frames(4);  // 0.08 s after the last toggle: nothing yet
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_TRUE(model->activeSelf());
  // Now 0.12 s after the last toggle, past the 0.1 s aim time.
  Frames(2);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_FALSE(model->activeSelf());

  weapon->gameObject().SetActive(false);  // the overlay goes with the scope
  Frames(1);
  EXPECT_EQ(sniperScope->Overlay(), nullptr);
  EXPECT_EQ(canvas->transform().childCount(), 1u);
}

}  // namespace
}  // namespace brimhold::testing
