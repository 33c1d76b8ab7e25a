/*
 * Checks that new rooms, whether drawn at random or chosen by the player, name only maps that
 * loaded. The fixture supplies a folder with one good and one broken map, and each test registers
 * it before asking for room options.
 */
#include "menu/room_defaults.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/map_scene.h"
#include "match/property_keys.h"
#include "platform/engine/engine_fixture.h"
#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

// A maps folder holding only Urban and a broken Downtown, removed afterwards.
class OneBrokenMap : public EngineTest {
protected:
  OneBrokenMap() {
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(std::filesystem::path(BRIMHOLD_SOURCE_DIR) / "data/maps/urban.json",
                               folder_ / "urban.json");
    // The text stops right after the blocks key, so it is not valid JSON and the map cannot load.
    std::ofstream(folder_ / "downtown.json") << R"({"name": "Downtown", "blocks": )";
  }
  ~OneBrokenMap() override { std::filesystem::remove_all(folder_); }

  // The process id keeps test processes running side by side from sharing, and deleting, each
  // other's folder.
  const std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("brimhold-maps-" + std::to_string(getpid()));
};

std::string Text(const RoomOptions& options, std::string_view key) {
  const Value* value = options.properties.Find(std::string(key));
  const std::string* text = value ? value->As<std::string>() : nullptr;
  return text ? *text : "";
}

TEST_F(OneBrokenMap, ANewRoomNamesOnlyMapsThatLoaded) {
  LogCapture log;
  ASSERT_EQ(RegisterMapScenes(folder_.string()), 1);
  EXPECT_EQ(AllMapsJoined(), "Urban");
  // The map is drawn at random. If Downtown came up half the time, twenty rooms would all miss it
  // only about once in a million runs.
  for (int room = 0; room < 20; ++room) {
    const RoomOptions options = RandomFreeForAllRoom(0);
    EXPECT_EQ(Text(options, PropertyKeys::SceneNameKey), "Urban");
    EXPECT_EQ(Text(options, PropertyKeys::AllScenesKey), "Urban");
  }
}

TEST_F(OneBrokenMap, AChosenModeAndMapGoIntoTheRoomAMapThatDidNotLoadDoesNot) {
  ASSERT_EQ(RegisterMapScenes(folder_.string()), 1);
  NewRoomChoice::Current() = {GameMode::CTF, "Urban"};
  RoomOptions options = ChosenRoom(0);
  EXPECT_EQ(*options.properties.Find(std::string(PropertyKeys::GameModeKey)),
            Value(static_cast<std::int32_t>(GameMode::CTF)));
  EXPECT_EQ(Text(options, PropertyKeys::SceneNameKey), "Urban");
  LogCapture log;
  NewRoomChoice::Current() = {GameMode::GunGame, "Downtown"};
  options = ChosenRoom(0);
  // The chosen map is replaced by Urban, the only one registered, and the warning names the map
  // that was dropped.
  EXPECT_EQ(Text(options, PropertyKeys::SceneNameKey), "Urban");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "The map Downtown could not be loaded"));
  // Puts the shared choice back to its default, which the next check shows to mean FFA.
  NewRoomChoice::Current() = {};
  EXPECT_EQ(*ChosenRoom(0).properties.Find(std::string(PropertyKeys::GameModeKey)),
            Value(static_cast<std::int32_t>(GameMode::FFA)));
}

}  // namespace
}  // namespace brimhold::testing
