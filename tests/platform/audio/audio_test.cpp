/*
 * Plays sounds through AudioSource and PlayClipAtPoint, then reads back what the client's output
 * recorded. The output belongs to the current client context, so each test begins with an empty
 * record. No test steps the engine, as a sound is recorded during the call that plays it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine_fixture.h"

namespace brimhold {
namespace {

class Audio : public testing::EngineTest {
protected:
  // The cast is valid only while the test context's output is a RecordingAudioOutput.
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
  // Three plays were asked for, but the empty clip and the inactive object add nothing.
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
  // The inner scope makes Current() name the other client's output, which has not received the
  // boom.
  EXPECT_TRUE(static_cast<RecordingAudioOutput&>(AudioOutput::Current()).Played().empty());
}

TEST_F(Audio, AHeadlessClientKeepsOnlyItsLatestSounds) {
  const std::size_t plays = 3 * RecordingAudioOutput::MaxRecorded + 7;
  for (std::size_t i = 0; i < plays; ++i) PlayClipAtPoint({"shot " + std::to_string(i)}, {}, 1);
  const std::vector<PlayedSound>& played = output_.Played();
  EXPECT_LE(played.size(), RecordingAudioOutput::MaxRecorded);
  EXPECT_GE(played.size(), RecordingAudioOutput::MaxRecorded / 2);
  EXPECT_EQ(played.back().clip, "shot " + std::to_string(plays - 1));
  // With 100 plays and 60 kept, for example, the first kept would be shot 40 and the last shot 99.
  EXPECT_EQ(played.front().clip, "shot " + std::to_string(plays - played.size()));  // in order, none skipped
}

}  // namespace
}  // namespace brimhold
