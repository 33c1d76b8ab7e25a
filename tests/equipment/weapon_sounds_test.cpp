#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../weapons/catalogue_weapon_fixture.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"

namespace brimhold::testing {
namespace {

class WeaponSounds : public CatalogueWeaponTest {
protected:
  WeaponSounds() { AudioOutput::InstallCurrent(nullptr); }  // a fresh recording output

  static bool Played(const std::string& clip) {
    const auto& played = dynamic_cast<RecordingAudioOutput&>(AudioOutput::Current()).Played();
    return std::any_of(played.begin(), played.end(), [&](const PlayedSound& s) { return s.clip == clip; });
  }
};

TEST_F(WeaponSounds, AShotAsksTheOutputForTheSynthesisedClipOfItsKind) {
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
    weapon->QueueShots(1, 0);
    Frames(3);
    EXPECT_TRUE(Played(c.clip));
    Destroy(&weapon->gameObject());
  }
}

}  // namespace
}  // namespace brimhold::testing
