#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine_fixture.h"

namespace brimhold {
namespace {

class Audio : public testing::EngineTest {
protected:
  RecordingAudioOutput& output_ = static_cast<RecordingAudioOutput&>(AudioOutput::Current());
};

TEST_F(Audio, SourcesPlayAtTheirObjectOnlyWhileActive) {
  GameObject* object = GameObject::Create("Speaker");
  object->transform().SetPosition({1, 2, 3});
  auto* source = object->AddComponent<AudioSource>();
  source->clip = {"hum"};
  source->Play();
  source->PlayOneShot({});  // no clip: nothing
  object->SetActive(false);
  source->Play();
  ASSERT_EQ(output_.Played().size(), 1u);
  EXPECT_EQ(output_.Played()[0].clip, "hum");
  EXPECT_EQ(output_.Played()[0].position, (Vec3{1, 2, 3}));
}

TEST_F(Audio, ClipsPlayAtAPointAndEachClientHasItsOwnOutput) {
  PlayClipAtPoint({"boom"}, {5, 0, 5}, 0.5f);
  ASSERT_EQ(output_.Played().size(), 1u);
  EXPECT_FLOAT_EQ(output_.Played()[0].volume, 0.5f);
  ClientContext other("other");
  ContextScope otherScope(other);
  EXPECT_TRUE(static_cast<RecordingAudioOutput&>(AudioOutput::Current()).Played().empty());
}

}  // namespace
}  // namespace brimhold
