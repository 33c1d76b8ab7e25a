/*
 * Fires one weapon of each of three kinds and checks that its fire sound is a clip the mixer has
 * synthesised and the one the rig was asked for.
 */
#include <gtest/gtest.h>

#include <string>

#include "../weapons/catalogue_weapon_fixture.h"
#include "platform/audio_device/mixer.h"

namespace brimhold::testing {
namespace {

using WeaponSounds = CatalogueWeaponTest;

TEST_F(WeaponSounds, AShotAsksTheRigForTheSynthesisedClipOfItsKind) {
  Mixer mixer;
  AddSynthesisedClips(mixer);
  const struct {
    int weaponId;
    const char* clip;
  } cases[] = {{20, "gunshot-gun"}, {8, "gunshot-pistol"}, {14, "gunshot-shotgun"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    Weapon* weapon = Spawn(c.weaponId, {});
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->FireSound, c.clip);
    EXPECT_TRUE(mixer.HasClip(weapon->FireSound));
    // The shot is only queued here, so frames must run before the rig hears of it.
    weapon->QueueShots(1, 0);
    Frames(3);
    EXPECT_EQ(rig_.clip, c.clip);
    Destroy(&weapon->gameObject());
  }
}

}  // namespace
}  // namespace brimhold::testing
