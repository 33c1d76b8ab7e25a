#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "net/network_player_data_file.h"
#include "platform/log/log.h"
#include "scratch_path.h"

namespace brimhold {
namespace {

bool SameSettings(const NetworkPlayerData& a, const NetworkPlayerData& b) {
  return a.CacheSize == b.CacheSize && a.PositionChangeSyncThreshold == b.PositionChangeSyncThreshold &&
         a.VelocityChangeSyncThreshold == b.VelocityChangeSyncThreshold &&
         a.AngleChangeSyncThreshold == b.AngleChangeSyncThreshold && a.MaxIdleFrames == b.MaxIdleFrames &&
         a.useExtrapolationTimeLimit == b.useExtrapolationTimeLimit &&
         a.extrapolationTimeLimit == b.extrapolationTimeLimit &&
         a.useExtrapolationDistanceLimit == b.useExtrapolationDistanceLimit &&
         a.extrapolationDistanceLimit == b.extrapolationDistanceLimit && a.positionLerpSpeed == b.positionLerpSpeed &&
         a.rotationLerpSpeed == b.rotationLerpSpeed && a.snapPositionThreshold == b.snapPositionThreshold &&
         a.snapRotationThreshold == b.snapRotationThreshold && a.interpolationBackTime == b.interpolationBackTime &&
         a.timeCorrectionSpeed == b.timeCorrectionSpeed && a.snapTimeThreshold == b.snapTimeThreshold;
}

TEST(NetworkPlayerDataFile, TheAuthoredFileHoldsTheDefaults) {
  const auto data = LoadNetworkPlayerData(BRIMHOLD_SOURCE_DIR "/data/network_player.json");
  ASSERT_TRUE(data);
  EXPECT_TRUE(SameSettings(*data, NetworkPlayerData{}));
}

TEST(NetworkPlayerDataFile, AMissingMemberKeepsItsDefault) {
  const std::filesystem::path path = test_files::ScratchPath("np_partial.json");
  std::ofstream(path) << R"({"CacheSize": 12, "snapTimeThreshold": 1.5})";
  const auto data = LoadNetworkPlayerData(path);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->CacheSize, 12);
  EXPECT_EQ(data->snapTimeThreshold, 1.5f);
  EXPECT_EQ(data->interpolationBackTime, 0.12f);
  std::filesystem::remove(path);
}

struct BadFile {
  std::string name;
  std::string text;
  std::string field;  // named in the error
};

class NetworkPlayerDataErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(NetworkPlayerDataErrors, AreLoggedWithFileAndFieldAndChangeNothing) {
  const BadFile& c = GetParam();
  const std::filesystem::path path = test_files::ScratchPath("np_" + c.name + ".json");
  std::ofstream(path) << c.text;
  LogCapture log;
  EXPECT_FALSE(LoadNetworkPlayerData(path));
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  const std::string& line = log.Entries().front().message;
  EXPECT_NE(line.find(path.filename().string()), std::string::npos) << line;
  EXPECT_NE(line.find(c.field), std::string::npos) << line;
  std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, NetworkPlayerDataErrors,
    ::testing::Values(BadFile{"CacheTooSmall", R"({"CacheSize": 1})", "CacheSize"},
                      BadFile{"WrongType", R"({"positionLerpSpeed": "fast"})", "positionLerpSpeed"},
                      BadFile{"OutOfRange", R"({"rotationLerpSpeed": 1.5})", "rotationLerpSpeed"},
                      BadFile{"Unknown", R"({"cacheSize": 30})", "cacheSize"},
                      BadFile{"NotJson", R"({"CacheSize": )", ""}),
    [](const auto& param) { return param.param.name; });

TEST(NetworkPlayerDataFile, ABrokenFileLeavesTheCurrentSettings) {
  const std::filesystem::path folder = test_files::ScratchPath("np_broken");
  std::filesystem::create_directories(folder);
  std::ofstream(folder / NetworkPlayerDataFile) << R"({"CacheSize": 0})";
  NetworkPlayerData::Current()->CacheSize = 17;
  LogCapture log;
  EXPECT_FALSE(InstallNetworkPlayerData(folder.string()));
  EXPECT_EQ(NetworkPlayerData::Current()->CacheSize, 17);
  NetworkPlayerData::InstallCurrent({});
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace brimhold
