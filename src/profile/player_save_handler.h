#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event_slot.h"
#include "profile/local_save_system.h"
#include "profile/save_store.h"
#include "rules/purchase_type.h"

namespace brimhold {

// The one way the game reads and changes the player's profile. One per client context;
// every operation is static and works on the current context's handler.
class PlayerSaveHandler {
public:
  enum class SaveSource { Cloud = 0, New = 1, Local = 2 };
  enum class SaveType { Local = 0, Cloud = 1 };
  enum class SaveLoadResult { Success = 0, OnlyLocal = 1, OnlyCloud = 2, Failed = 3 };
  using SaveDataLoaded = std::function<void(const SaveDataBundle& bundle, SaveSource source)>;
  using LoadResultCallback = std::function<void(SaveLoadResult result, const SaveDataBundle* bundle)>;

  // Raised each time a profile becomes the live one.
  static EventSlot<SaveDataLoaded>& OnSaveDataLoaded();

  // Starts both stores and loads the profile. Call once the preference store is installed.
  static void Start();
  // The cloud store to use from now on; null goes back to none.
  static void InstallCloudStore(std::unique_ptr<ICloudSaveStore> store);

  static bool IsUsingCloudSave();
  static bool HasSave();
  static const SaveDataBundle* PlayerSave();
  static std::optional<std::string> GetUsername();

  static int GetSaveIntProperty(CoreStatistic stat);
  static void SetSaveIntProperty(CoreStatistic stat, int value);
  // Adds value to the statistic (saturating); before a profile has loaded it is kept and
  // added once one has.
  static void ProgressCommonProperty(CoreStatistic stat, int value);
  static std::optional<std::string> GetSaveStringProperty(SaveStrings str);
  static void SetSaveStringProperty(SaveStrings str, std::optional<std::string> value);

  static std::vector<std::string> GetFriends();
  static void AddFriend(std::string_view name);
  static void RemoveFriend(std::string_view name);
  static bool IsFriends(std::string_view name);

  // Weapons are never bought: every one is owned.
  static bool CanPurchaseWeapon(const ShopItem& weapon);
  static bool CanPurchaseAttachment(const ShopItem& attachment);
  static bool CanPurchaseAmmo(const ShopItem& ammo);
  // A purchase is saved at once; it stays bought in memory when the store refuses.
  static bool PurchaseWeapon(const ShopItem& weapon);
  static bool PurchaseAttachment(const ShopItem& attachment);
  static bool PurchaseAmmo(const ShopItem& ammo);
  static bool BoughtItem(PurchaseType type, int id);

  static bool TryPlay();
  // Writes the live profile; true only when every store in use has it.
  static bool Save();
  // Statistic changes are kept when the game pauses or quits.
  static void OnApplicationPause(bool paused);
  static void OnApplicationQuit();

  static void DisplaySaveChoices();
  static void ShowSelectSaveUI();
  static void ProgressAchievement(std::string_view achievementId, int incrementAmount, int achievementPoints);
  static void OpenAchievements();
  static void OpenLeaderboard();
  static void DisplayNotification(std::string message, std::function<void()> onAccept = {});
  static void DisplayOptionNotification(std::string message, std::function<void()> confirmCallback,
                                        std::function<void()> denyCallback);

private:
  struct State;  // of one client context
  static State& Current();
  static void LoadTargetSave();
  static void LoadLocal();
  static void LoadCombined(LoadResultCallback callback);
  static void Reconcile(const LoadResultCallback& callback);
  static void MakeLive(SaveDataBundle bundle, SaveSource source);
  static bool Purchased(bool bought);
};

}  // namespace brimhold
