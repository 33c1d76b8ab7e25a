#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "profile/save_data_bundle.h"

namespace brimhold {

// What a store answers to a load: whether it worked, and the profile when there is one.
using SaveLoadCallback = std::function<void(bool success, std::optional<SaveDataBundle> bundle)>;

// The cloud store of the profile, with the platform's achievements and leaderboards. The
// save handler holds one; until a real one is installed it is NoCloudSaveStore.
class ICloudSaveStore {
public:
  virtual ~ICloudSaveStore() = default;
  virtual bool AlwaysUse() = 0;
  virtual void Init() = 0;
  // True only when the snapshot was written.
  virtual bool Save(const SaveDataBundle& bundle) = 0;
  virtual void Load(SaveLoadCallback result) = 0;
  virtual void UpdateLeaderboardScore(long long value, std::string_view leaderboard) = 0;
  virtual void ProgressAchievement(std::string_view achievement, int progressionValue, int achievementValue) = 0;
  // Opens the snapshot picker for a signed-in user and loads the pick; false when it cannot.
  virtual bool OpenSelectSave(std::string_view user, SaveLoadCallback result) = 0;
  virtual void OpenAchievements() = 0;
  virtual void OpenLeaderboard() = 0;
};

// No cloud: loads find nothing, saves write nothing, and the picker never opens.
class NoCloudSaveStore final : public ICloudSaveStore {
public:
  bool AlwaysUse() override { return false; }
  void Init() override {}
  bool Save(const SaveDataBundle&) override { return false; }
  void Load(SaveLoadCallback result) override { result(false, std::nullopt); }
  void UpdateLeaderboardScore(long long, std::string_view) override {}
  void ProgressAchievement(std::string_view, int, int) override {}
  bool OpenSelectSave(std::string_view, SaveLoadCallback) override { return false; }
  void OpenAchievements() override {}
  void OpenLeaderboard() override {}
};

}  // namespace brimhold
