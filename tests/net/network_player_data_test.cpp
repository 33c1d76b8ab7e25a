/*
 * Loads network player settings from JSON and checks what a good, a partial and a bad input lead
 * to. A load gives either complete settings, with defaults for members left out, or nothing and a
 * logged error. Installing goes through the same kind of input and must leave the current settings
 * alone when it fails. Inputs are written to a temporary folder, apart from the authored settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/catalogue_files.h"
#include "net/network_player_data_file.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

// Floats are compared exactly, which suits values that should be the same defaults and not results
// of arithmetic. A setting added to NetworkPlayerData must be added here as well, or a difference
// in it goes unnoticed.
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
  // A default changed in the code has to be changed in the authored data too, or this test fails.
  const auto data = LoadNetworkPlayerData(BRIMHOLD_SOURCE_DIR "/data/network_player.json");
  ASSERT_TRUE(data);
  EXPECT_TRUE(SameSettings(*data, NetworkPlayerData{}));
}

TEST(NetworkPlayerDataFile, AMissingMemberKeepsItsDefault) {
  const test_files::CatalogueFolder folder;  // removed with the test
  const std::filesystem::path path = folder.Path() / "np_partial.json";
  // The unnamed stream is closed at the end of this statement, so the text is on disk before the
  // load reads it.
  std::ofstream(path) << R"({"CacheSize": 12, "snapTimeThreshold": 1.5})";
  const auto data = LoadNetworkPlayerData(path);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->CacheSize, 12);
  EXPECT_EQ(data->snapTimeThreshold, 1.5f);
  EXPECT_EQ(data->interpolationBackTime, 0.12f);
}

struct BadFile {
  std::string name;
  std::string text;
  std::string field;  // named in the error
};

class NetworkPlayerDataErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(NetworkPlayerDataErrors, AreLoggedWithFileAndFieldAndChangeNothing) {
  const BadFile& c = GetParam();
  const test_files::CatalogueFolder folder;
  const std::filesystem::path path = folder.Path() / ("np_" + c.name + ".json");
  std::ofstream(path) << c.text;
  // The capture has to exist before the load, or the error would be logged without being counted.
  LogCapture log;
  EXPECT_FALSE(LoadNetworkPlayerData(path));
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  const std::string& line = log.Entries().front().message;
  EXPECT_NE(line.find(path.filename().string()), std::string::npos) << line;
  EXPECT_NE(line.find(c.field), std::string::npos) << line;
}

// Names are case-sensitive, so cacheSize is an unknown member and not another spelling of
// CacheSize. A repeated member is refused instead of letting the last one win. 2147483647 still
// fits a 32-bit integer and fails on the upper limit, while 1e12 does not fit at all. The names
// become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Settings, NetworkPlayerDataErrors,
                         ::testing::Values(BadFile{"CacheTooSmall", R"({"CacheSize": 1})", "CacheSize"},
                                           BadFile{"WrongType", R"({"positionLerpSpeed": "fast"})",
                                                   "positionLerpSpeed"},
                                           BadFile{"OutOfRange", R"({"rotationLerpSpeed": 1.5})", "rotationLerpSpeed"},
                                           BadFile{"Unknown", R"({"cacheSize": 30})", "cacheSize"},
                                           BadFile{"CacheTooLarge", R"({"CacheSize": 2147483647})", "CacheSize"},
                                           BadFile{"BeyondAnInteger", R"({"MaxIdleFrames": 1e12})", "MaxIdleFrames"},
                                           BadFile{"Repeated", R"({"CacheSize": 30, "CacheSize": 40})", "CacheSize"},
                                           BadFile{"NotJson", R"({"CacheSize": )", ""}),
                         [](const auto& param) { return param.param.name; });

// The path exists but is a folder, so the error has to come from reading and not from parsing.
TEST(NetworkPlayerDataFile, AFolderIsReportedAsUnreadable) {
  LogCapture log;
  EXPECT_FALSE(LoadNetworkPlayerData(BRIMHOLD_SOURCE_DIR "/data"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, BRIMHOLD_SOURCE_DIR "/data: cannot be read"));
}

TEST(NetworkPlayerDataFile, ABrokenFileLeavesTheCurrentSettings) {
  const test_files::CatalogueFolder data;
  const std::filesystem::path folder = data.Path();
  std::ofstream(folder / NetworkPlayerDataFile) << R"({"CacheSize": 0})";
  // 17 marks the settings in use: if the refused input replaced them, even with defaults, the
  // number would be gone.
  NetworkPlayerData::Current()->CacheSize = 17;
  LogCapture log;
  EXPECT_FALSE(InstallNetworkPlayerData(folder.string()));
  EXPECT_EQ(NetworkPlayerData::Current()->CacheSize, 17);
  // The current settings are shared by the whole process, so they are replaced here to keep the 17
  // out of later tests.
  NetworkPlayerData::InstallCurrent({});
}

}  // namespace
}  // namespace brimhold
