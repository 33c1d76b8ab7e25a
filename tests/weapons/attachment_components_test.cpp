/*
 * Toggles weapon add-ons and checks which scene objects end up active. One test calls the
 * attachment directly, while the others raise the shared aim event and let the reticle react
 * through its subscription. That subscription follows the component's enabled state, so the order
 * of assigning the dot, enabling and raising the event matters.
 */
#include <gtest/gtest.h>

#include "match/event_handler.h"
#include "platform/engine/engine_fixture.h"
#include "platform/log/log.h"
#include "weapons/reticle.h"
#include "weapons/weapon_attachment.h"

namespace brimhold {
namespace {

using AttachmentComponents = testing::EngineTest;

// The aim event carries the weapon; these components never look at it.
Weapon& AnyWeapon() {
  static int placeholder = 0;
  return *reinterpret_cast<Weapon*>(&placeholder);
}

TEST_F(AttachmentComponents, ToggleVisibleTakesTheAffectedObjectsAlong) {
  GameObject* scopeModel = GameObject::Create("scope");
  GameObject* ironSights = GameObject::Create("iron sights");
  GameObject* gone = GameObject::Create("gone");
  auto* attachment = scopeModel->AddComponent<WeaponAttachment>();
  attachment->affectedObjects = {ironSights, gone};
  // The destroyed object stays in the attachment's list, so the toggle has to step over an entry
  // whose object is gone.
  Destroy(gone);
  Frames(1);

  attachment->ToggleVisible(false);
  EXPECT_FALSE(scopeModel->activeSelf());
  EXPECT_FALSE(ironSights->activeSelf());
  attachment->ToggleVisible(true);
  EXPECT_TRUE(scopeModel->activeSelf());
  EXPECT_TRUE(ironSights->activeSelf());
}

TEST_F(AttachmentComponents, ReticleShowsExactlyWhileAimed) {
  GameObject* sight = GameObject::Create("sight");
  GameObject* dot = GameObject::Create("dot", &sight->transform());
  auto* reticle = sight->AddComponent<Reticle>();
  reticle->reticle = dot;
  // AddComponent enabled the reticle before its dot was assigned, so it is switched off and on to
  // run the enabling step with the dot in place.
  reticle->SetEnabled(false);
  reticle->SetEnabled(true);  // enabling hides it
  EXPECT_FALSE(dot->activeSelf());

  EventHandler::OnWeaponAimToggleEvent(AnyWeapon(), true);
  EXPECT_TRUE(dot->activeSelf());
  EventHandler::OnWeaponAimToggleEvent(AnyWeapon(), false);
  EXPECT_FALSE(dot->activeSelf());

  reticle->SetEnabled(false);
  // The empty handler list shows that disabling unsubscribes, so the aim event below has no one to
  // show the dot.
  EXPECT_TRUE(EventHandler::OnWeaponAimToggle().Empty());
  EventHandler::OnWeaponAimToggleEvent(AnyWeapon(), true);
  EXPECT_FALSE(dot->activeSelf());
}

TEST_F(AttachmentComponents, ReticleWithoutItsObjectWarnsOnEveryToggle) {
  GameObject* sight = GameObject::Create("sight");
  sight->AddComponent<Reticle>();
  LogCapture log;
  EventHandler::OnWeaponAimToggleEvent(AnyWeapon(), true);
  EventHandler::OnWeaponAimToggleEvent(AnyWeapon(), false);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Reticle is null!"));
}

}  // namespace
}  // namespace brimhold
