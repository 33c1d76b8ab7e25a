/*
 * Tests the animation loader from two sides. The authored file must load and contain the clips
 * listed for the body and first-person rigs, while small files with one fault in the body section
 * must give no library and log an error that names the field. The faulty files are assembled from
 * text fragments, written to a temporary folder and loaded while the log is captured.
 */
#include "content/animation_data_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "animation/rigs.h"
#include "content/catalogue_files.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

TEST(AnimationDataFile, TheAuthoredFileHasEveryClipTheRigsPlay) {
  const auto library = LoadAnimationData(BRIMHOLD_SOURCE_DIR "/data/animation.json");
  ASSERT_TRUE(library);
  for (const char* clip : {"Idle", "Walk", "Run", "Crouch", "CrouchWalk", "Fall", "HoldGun", "HoldKnife",
                           "HoldLauncher", "HoldPistol", "WeaponReady", "WeaponRun", "WeaponReload", "WeaponChange"})
    EXPECT_TRUE(AnimationLibrary::FindIn(library->body, clip)) << clip;
  for (const char* clip :
       {"Draw", "Fire", "Reload", "StartReload", "InsertReload", "FinishReload", "PreFire", "Aim", "Run"})
    EXPECT_TRUE(AnimationLibrary::FindIn(library->firstPerson, clip)) << clip;
  const Clip* walk = AnimationLibrary::FindIn(library->body, "Walk");
  EXPECT_TRUE(walk->loop);
  // A pose carries one turn for each joint of the body rig, so a change to the joint list shows up
  // here.
  ASSERT_EQ(walk->keys.front().pose.turns.size(), BodyJointNames.size());
}

struct BadFile {
  // Serves as both the file name and the gtest parameter name, so it must be unique and made of
  // letters, digits or underscores.
  std::string name;
  std::string body;  // the body rig's section
  // Text that the first logged error must contain: a joint name for the pose faults, a JSON field
  // name for the clip faults.
  std::string field;
};

class AnimationDataErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(AnimationDataErrors, AreLoggedWithTheFieldAndGiveNothing) {
  const BadFile& c = GetParam();
  const test_files::CatalogueFolder folder;
  const std::filesystem::path path = folder.Path() / ("anim_" + c.name + ".json");
  // The first-person section is the same in all cases, which leaves the body section as the source
  // of the error. The temporary stream closes at the end of this statement, so the whole text is
  // on disk before the load.
  std::ofstream(path) << R"({"body": )" << c.body << R"(, "first-person": {"poses": [{"name": "held"}], "clips": []}})";
  LogCapture log;
  EXPECT_FALSE(LoadAnimationData(path));
  // An assertion that stops the test, since the next line reads the first entry and an empty log
  // has none.
  ASSERT_GE(log.Count(LogLevel::Error), 1u);
  const std::string& line = log.Entries().front().message;
  EXPECT_NE(line.find(c.field), std::string::npos) << line;
}

// A sound pose for the clip cases to refer to, so that the fault lies in the clip.
constexpr const char* kPose = R"({"name": "p", "joints": {"Head": [10, 0, 0]}})";

// The clip cases differ by one detail. MissingPose asks for pose q where p is the one defined,
// KeysOutOfOrder goes from 0.5 back to 0.2, and KeyAfterTheEnd puts a key at 2 in a clip of length
// 1.
INSTANTIATE_TEST_SUITE_P(
    Clips, AnimationDataErrors,
    ::testing::Values(BadFile{"UnknownJoint",
                              R"({"poses": [{"name": "p", "joints": {"Tail": [1, 0, 0]}}], "clips": []})", "Tail"},
                      BadFile{"AngleOutOfRange",
                              R"({"poses": [{"name": "p", "joints": {"Head": [1000, 0, 0]}}], "clips": []})", "Head"},
                      BadFile{"MissingPose",
                              std::string(R"({"poses": [)") + kPose +
                                  R"(], "clips": [{"name": "c", "length": 1, "keys": [{"time": 0, "pose": "q"}]}]})",
                              "pose"},
                      BadFile{"KeysOutOfOrder",
                              std::string(R"({"poses": [)") + kPose +
                                  R"(], "clips": [{"name": "c", "length": 1, "keys": [{"time": 0.5, "pose": "p"},
                    {"time": 0.2, "pose": "p"}]}]})",
                              "time"},
                      BadFile{"KeyAfterTheEnd",
                              std::string(R"({"poses": [)") + kPose +
                                  R"(], "clips": [{"name": "c", "length": 1, "keys": [{"time": 2, "pose": "p"}]}]})",
                              "time"},
                      BadFile{"NoLength",
                              std::string(R"({"poses": [)") + kPose +
                                  R"(], "clips": [{"name": "c", "keys": [{"time": 0, "pose": "p"}]}]})",
                              "length"},
                      BadFile{"RepeatedClip",
                              std::string(R"({"poses": [)") + kPose +
                                  R"(], "clips": [{"name": "c", "length": 1, "keys": [{"time": 0, "pose": "p"}]},
                    {"name": "c", "length": 1, "keys": [{"time": 0, "pose": "p"}]}]})",
                              "name"}),
    [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace brimhold
