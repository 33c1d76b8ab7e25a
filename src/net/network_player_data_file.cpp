/*
 * Fills a settings object from a JSON file, starting from the built-in defaults, and puts it in
 * force only when no error was found. The reader passed along gathers the errors while the fields
 * are read one after another, and its verdict is asked for once at the end. A half-read file
 * therefore never reaches the settings that the players share.
 */
#include "net/network_player_data_file.h"

#include "rules/field_reader.h"
#include "rules/json_file.h"

namespace brimhold {
namespace {

void ReadSettings(FieldReader& file, NetworkPlayerData& data) {
  // Distances in metres, angles in degrees, times in seconds.
  const ValueRange<float> distance = Between(0.0f, 1000.0f);
  const ValueRange<float> seconds = Between(0.0f, 60.0f);
  // Two is the floor because interpolation works on a pair of states; SafeCacheSize holds the
  // runtime cache to the same minimum.
  file.Optional("CacheSize", data.CacheSize, Between(2, 1000));
  file.Optional("PositionChangeSyncThreshold", data.PositionChangeSyncThreshold, distance);
  file.Optional("VelocityChangeSyncThreshold", data.VelocityChangeSyncThreshold, distance);
  file.Optional("AngleChangeSyncThreshold", data.AngleChangeSyncThreshold, Between(0.0f, 360.0f));
  file.Optional("MaxIdleFrames", data.MaxIdleFrames, Between(1, 1000));
  file.Optional("useExtrapolationTimeLimit", data.useExtrapolationTimeLimit);
  file.Optional("extrapolationTimeLimit", data.extrapolationTimeLimit, seconds);
  file.Optional("useExtrapolationDistanceLimit", data.useExtrapolationDistanceLimit);
  file.Optional("extrapolationDistanceLimit", data.extrapolationDistanceLimit, distance);
  // A share of the gap still left each frame: at 0.85, 10 units shrink to 1.5 and then to 0.225.
  file.Optional("positionLerpSpeed", data.positionLerpSpeed, Between(0.0f, 1.0f));
  file.Optional("rotationLerpSpeed", data.rotationLerpSpeed, Between(0.0f, 1.0f));
  file.Optional("snapPositionThreshold", data.snapPositionThreshold, distance);
  file.Optional("snapRotationThreshold", data.snapRotationThreshold, Between(0.0f, 360.0f));
  file.Optional("interpolationBackTime", data.interpolationBackTime, seconds);
  file.Optional("timeCorrectionSpeed", data.timeCorrectionSpeed, Between(0.0f, 100.0f));
  file.Optional("snapTimeThreshold", data.snapTimeThreshold, seconds);
  file.Finish();
}

}  // namespace

std::optional<NetworkPlayerData> LoadNetworkPlayerData(const std::filesystem::path& path) {
  JsonReader reader(path.generic_string());
  NetworkPlayerData data;
  if (std::optional<Json> document = ReadJsonFile(path, reader)) {
    FieldReader file(reader, *document, "");
    ReadSettings(file, data);
  }
  // Asked outside the block above, so a file that gave no document is judged here too. On failure
  // the fields already read are dropped with data.
  if (!reader.LogErrors()) return std::nullopt;
  return data;
}

bool InstallNetworkPlayerData(const std::string& dataFolder) {
  std::optional<NetworkPlayerData> data =
      LoadNetworkPlayerData(std::filesystem::path(dataFolder) / NetworkPlayerDataFile);
  if (!data) return false;
  NetworkPlayerData::InstallCurrent(*data);
  return true;
}

}  // namespace brimhold
