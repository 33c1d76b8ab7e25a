#include "net/network_player_data_file.h"

#include "content/field_reader.h"
#include "content/json_file.h"

namespace brimhold {
namespace {

void ReadSettings(FieldReader& file, NetworkPlayerData& data) {
  const FieldRule<float> notNegative = AtLeast(0.0f);
  file.Optional("CacheSize", data.CacheSize, AtLeast(2));
  file.Optional("PositionChangeSyncThreshold", data.PositionChangeSyncThreshold, notNegative);
  file.Optional("VelocityChangeSyncThreshold", data.VelocityChangeSyncThreshold, notNegative);
  file.Optional("AngleChangeSyncThreshold", data.AngleChangeSyncThreshold, notNegative);
  file.Optional("MaxIdleFrames", data.MaxIdleFrames, AtLeast(1));
  file.Optional("useExtrapolationTimeLimit", data.useExtrapolationTimeLimit);
  file.Optional("extrapolationTimeLimit", data.extrapolationTimeLimit, notNegative);
  file.Optional("useExtrapolationDistanceLimit", data.useExtrapolationDistanceLimit);
  file.Optional("extrapolationDistanceLimit", data.extrapolationDistanceLimit, notNegative);
  file.Optional("positionLerpSpeed", data.positionLerpSpeed, Between(0.0f, 1.0f));
  file.Optional("rotationLerpSpeed", data.rotationLerpSpeed, Between(0.0f, 1.0f));
  file.Optional("snapPositionThreshold", data.snapPositionThreshold, notNegative);
  file.Optional("snapRotationThreshold", data.snapRotationThreshold, notNegative);
  file.Optional("interpolationBackTime", data.interpolationBackTime, notNegative);
  file.Optional("timeCorrectionSpeed", data.timeCorrectionSpeed, notNegative);
  file.Optional("snapTimeThreshold", data.snapTimeThreshold, notNegative);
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
