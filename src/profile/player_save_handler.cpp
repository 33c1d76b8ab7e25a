/*
 * Holds the client's live profile and decides where it is loaded from and saved to. The methods
 * share one State taken from the current ClientContext. Start leads to a local load, a combined
 * one or a question to the player; a load that brings a bundle ends in MakeLive, which puts it in
 * place, applies changes made before it arrived and raises the loaded event. A combined load waits
 * for both stores, then Reconcile joins their answers. Purchases, pausing and quitting write the
 * profile back through Save.
 */
#include "profile/player_save_handler.h"

#include <map>
#include <utility>

#include "localisation/language_helper.h"
#include "platform/context/client_context.h"
#include "platform/log/log.h"
#include "platform/prefs/pref_store.h"
#include "profile/preference_keys.h"
#include "util/utility_ui.h"

namespace brimhold {

struct PlayerSaveHandler::State {
  std::optional<SaveDataBundle> playerSave;
  LocalSaveSystem localSaveSystem;
  // Never null: InstallCloudStore puts a NoCloudSaveStore back when it is given nothing, so calls
  // need no check. cloudInstalled tells whether a store was really supplied.
  std::unique_ptr<ICloudSaveStore> cloudSaveSystem = std::make_unique<NoCloudSaveStore>();
  bool cloudInstalled = false;
  EventSlot<SaveDataLoaded> onSaveDataLoaded;
  // Changes asked for while no profile was live: summed increments for statistics, the last value
  // set for texts. MakeLive replays and empties both.
  std::map<CoreStatistic, int> saveIntPropertyCache;
  std::map<SaveStrings, std::optional<std::string>> saveStringPropertyCache;
  // These record that a store has answered, even without a bundle, so a failed load does not keep
  // Reconcile waiting.
  bool hasLocal = false, hasCloud = false;
  std::optional<SaveDataBundle> tempLocal, tempCloud;
};

PlayerSaveHandler::State& PlayerSaveHandler::Current() { return ClientContext::Current().Get<State>(); }

EventSlot<PlayerSaveHandler::SaveDataLoaded>& PlayerSaveHandler::OnSaveDataLoaded() {
  return Current().onSaveDataLoaded;
}

void PlayerSaveHandler::InstallCloudStore(std::unique_ptr<ICloudSaveStore> store) {
  State& state = Current();
  // Noted before the next line moves store away and leaves it null.
  state.cloudInstalled = store != nullptr;
  state.cloudSaveSystem = store ? std::move(store) : std::make_unique<NoCloudSaveStore>();
}

void PlayerSaveHandler::Start() {
  State& state = Current();
  state.localSaveSystem.Init();
  state.cloudSaveSystem->Init();
  LoadTargetSave();
}

// A missing entry reads as false, so this alone cannot tell a local choice from no choice yet;
// LoadTargetSave tests HasKey for that.
bool PlayerSaveHandler::IsUsingCloudSave() { return PrefStore::Current().GetBool(PreferenceKeys::Online, false); }

// Without a cloud store there is nothing to choose: the player keeps the profile locally.
void PlayerSaveHandler::LoadTargetSave() {
  // DisplaySaveChoices stores the answer and then calls this method again, which now finds the
  // entry and goes on to load.
  if (Current().cloudInstalled && !PrefStore::Current().HasKey(PreferenceKeys::Online)) {
    DisplaySaveChoices();
    return;
  }
  if (Current().cloudInstalled && IsUsingCloudSave()) {
    LoadCombined({});
    return;
  }
  LoadLocal();
}

void PlayerSaveHandler::LoadLocal() {
  Current().localSaveSystem.Load([](bool success, std::optional<SaveDataBundle> bundle) {
    if (!success || !bundle) {
      DisplayNotification(LanguageHelper::GetTranslation("nolclsave"));
      return;
    }
    LogInfo("Loaded local save");
    MakeLive(std::move(*bundle), SaveSource::Local);
  });
}

void PlayerSaveHandler::LoadCombined(LoadResultCallback callback) {
  // The answers may come in either order, at once or later: the second one triggers Reconcile. The
  // success flags are dropped, so a load counts as failed when it brings no bundle.
  auto arrived = [callback](SaveType type, std::optional<SaveDataBundle> bundle) {
    State& state = Current();
    LogInfo(std::string("Loaded save: ") + (type == SaveType::Local ? "Local" : "Cloud") + ", " +
            (bundle ? bundle->ToString() : "none"));
    (type == SaveType::Local ? state.hasLocal : state.hasCloud) = true;
    (type == SaveType::Local ? state.tempLocal : state.tempCloud) = std::move(bundle);
    if (state.hasLocal && state.hasCloud) Reconcile(callback);
  };
  Current().cloudSaveSystem->Load(
      [arrived](bool, std::optional<SaveDataBundle> b) { arrived(SaveType::Cloud, std::move(b)); });
  Current().localSaveSystem.Load(
      [arrived](bool, std::optional<SaveDataBundle> b) { arrived(SaveType::Local, std::move(b)); });
}

void PlayerSaveHandler::Reconcile(const LoadResultCallback& callback) {
  State& state = Current();
  // Taken out and cleared before anything else, so a load started from a prompt or a listener
  // begins with empty places and waits for two fresh answers.
  std::optional<SaveDataBundle> local = std::move(state.tempLocal), cloud = std::move(state.tempCloud);
  state.hasLocal = state.hasCloud = false;
  state.tempLocal.reset();
  state.tempCloud.reset();
  SaveLoadResult result = SaveLoadResult::Failed;
  if (local && cloud) {
    // With both present, the cloud bundle is the base and the local one is merged into it, and
    // listeners are told Cloud as the source.
    cloud->Merge(&*local);
    MakeLive(std::move(*cloud), SaveSource::Cloud);
    result = SaveLoadResult::Success;
  } else if (local) {
    MakeLive(std::move(*local), SaveSource::Local);
    result = SaveLoadResult::OnlyLocal;
  } else if (cloud) {
    MakeLive(std::move(*cloud), SaveSource::Cloud);
    result = SaveLoadResult::OnlyCloud;
  }
  // With only one bundle found, that profile is already live here, so the message does not stop
  // the player from playing. Confirming one of the questions starts the whole load again.
  switch (result) {
    case SaveLoadResult::Failed:
      DisplayOptionNotification(
          LanguageHelper::GetTranslation("warn-nosaves") + "?", [] { LoadTargetSave(); },
          [] { DisplayNotification(LanguageHelper::GetTranslation("create-save")); });
      break;
    case SaveLoadResult::OnlyCloud:
      DisplayOptionNotification(LanguageHelper::GetTranslation("warn-nolocal") + "?", [] { LoadTargetSave(); }, {});
      break;
    case SaveLoadResult::OnlyLocal:
      DisplayNotification(LanguageHelper::GetTranslation("cloud-warn-local"));
      break;
    case SaveLoadResult::Success:
      break;
  }
  // After Failed this passes whatever was live before, which is null when nothing had loaded.
  if (callback) callback(result, PlayerSave());
}

void PlayerSaveHandler::MakeLive(SaveDataBundle bundle, SaveSource source) {
  State& state = Current();
  // The profile must be in place before the replay, or the calls below would put the values back
  // into the caches.
  state.playerSave = std::move(bundle);
  // The exchange empties the cache first, so a later load does not apply it twice. Pending kills
  // of 3 on a profile with 10 give 13.
  for (const auto& [stat, value] : std::exchange(state.saveIntPropertyCache, {})) ProgressCommonProperty(stat, value);
  for (auto& [str, value] : std::exchange(state.saveStringPropertyCache, {})) SetSaveStringProperty(str, value);
  // Raised last, so listeners see the profile with the pending changes applied.
  state.onSaveDataLoaded.Raise(*state.playerSave, source);
}

bool PlayerSaveHandler::HasSave() { return Current().playerSave.has_value(); }

// The pointer leads into State, so a later load changes the profile behind it; copy what must
// outlast that.
const SaveDataBundle* PlayerSaveHandler::PlayerSave() {
  State& state = Current();
  return state.playerSave ? &*state.playerSave : nullptr;
}

std::optional<std::string> PlayerSaveHandler::GetUsername() {
  return HasSave() ? Current().playerSave->Username : std::nullopt;
}

// Gives 0 while no profile is live, even with increments pending, whereas GetSaveStringProperty
// does look into its cache.
int PlayerSaveHandler::GetSaveIntProperty(CoreStatistic stat) {
  if (!HasSave() || !IsDeclared(stat)) return 0;
  return Current().playerSave->GetIntProperty(stat);
}

void PlayerSaveHandler::SetSaveIntProperty(CoreStatistic stat, int value) {
  if (!IsDeclared(stat)) return LogError("Unknown statistic " + std::to_string(static_cast<int>(stat)));
  // The value is dropped, not cached: the cache holds increments, and the replay would add it to
  // the stored figure.
  if (!HasSave()) return LogWarning("Trying to set save property, but no save loaded.");
  Current().playerSave->SetIntProperty(stat, value);
}

// Two increments before a load add up: dropping one would lose a kill.
void PlayerSaveHandler::ProgressCommonProperty(CoreStatistic stat, int value) {
  if (!IsDeclared(stat)) return LogError("Unknown statistic " + std::to_string(static_cast<int>(stat)));
  State& state = Current();
  if (!state.playerSave) {
    LogError("Null save!");
    // A missing entry starts at 0, so increments of 1 and 2 leave 3 pending.
    int& pending = state.saveIntPropertyCache[stat];
    pending = SaturatingAdd(pending, value);
    return;
  }
  state.playerSave->SetIntProperty(stat, SaturatingAdd(state.playerSave->GetIntProperty(stat), value));
}

std::optional<std::string> PlayerSaveHandler::GetSaveStringProperty(SaveStrings str) {
  if (!IsDeclared(str)) return std::nullopt;
  State& state = Current();
  if (state.playerSave) return state.playerSave->GetStringProperty(str);
  const auto pending = state.saveStringPropertyCache.find(str);
  return pending == state.saveStringPropertyCache.end() ? std::nullopt : pending->second;
}

void PlayerSaveHandler::SetSaveStringProperty(SaveStrings str, std::optional<std::string> value) {
  if (!IsDeclared(str)) return LogError("Unknown save text " + std::to_string(static_cast<int>(str)));
  State& state = Current();
  if (!state.playerSave) {
    LogWarning("Trying to set save property, but no save loaded.");
    // A later value replaces an earlier one, and none is kept as an entry of its own and replayed
    // like any other value.
    state.saveStringPropertyCache[str] = std::move(value);
    return;
  }
  state.playerSave->SetStringProperty(str, std::move(value));
}

// Returns a copy, so changing it leaves the profile alone. No profile, no list and an empty list
// all look the same here.
std::vector<std::string> PlayerSaveHandler::GetFriends() {
  return HasSave() ? Current().playerSave->Friends.value_or(std::vector<std::string>{}) : std::vector<std::string>{};
}

// Changes only the live profile; it reaches the store with the next Save.
void PlayerSaveHandler::AddFriend(std::string_view name) {
  if (HasSave()) Current().playerSave->AddFriend(name);
}

void PlayerSaveHandler::RemoveFriend(std::string_view name) {
  if (HasSave()) Current().playerSave->RemoveFriend(name);
}

bool PlayerSaveHandler::IsFriends(std::string_view name) { return HasSave() && Current().playerSave->IsFriends(name); }

// In step with BoughtItem, which counts every weapon as owned already.
bool PlayerSaveHandler::CanPurchaseWeapon(const ShopItem&) { return false; }

bool PlayerSaveHandler::CanPurchaseAttachment(const ShopItem& attachment) {
  return HasSave() && Current().playerSave->CanPurchaseAttachment(attachment);
}

bool PlayerSaveHandler::CanPurchaseAmmo(const ShopItem& ammo) {
  return HasSave() && Current().playerSave->CanPurchaseAmmo(ammo);
}

// Saves after a purchase that went through. The result tells whether the item was bought, not
// whether it was stored.
bool PlayerSaveHandler::Purchased(bool bought) {
  if (bought) Save();
  return bought;
}

// Without a profile the right side is not evaluated, so nothing is bought or saved.
bool PlayerSaveHandler::PurchaseWeapon(const ShopItem& weapon) {
  return HasSave() && Purchased(Current().playerSave->PurchaseWeapon(weapon));
}

bool PlayerSaveHandler::PurchaseAttachment(const ShopItem& attachment) {
  return HasSave() && Purchased(Current().playerSave->PurchaseAttachment(attachment));
}

bool PlayerSaveHandler::PurchaseAmmo(const ShopItem& ammo) {
  return HasSave() && Purchased(Current().playerSave->PurchaseAmmo(ammo));
}

// Until a profile is live, attachments and ammo count as owned only when the catalogue lists them
// as defaults.
bool PlayerSaveHandler::BoughtItem(PurchaseType type, int id) {
  State& state = Current();
  switch (type) {
    case PurchaseType::Weapon:
      return true;
    case PurchaseType::Attachment:
      return state.playerSave ? state.playerSave->BoughtAttachment(id)
                              : IProfileCatalogue::Current().IsDefaultAttachment(id);
    case PurchaseType::Ammo:
      return state.playerSave ? state.playerSave->BoughtAmmo(id) : IProfileCatalogue::Current().IsDefaultAmmo(id);
  }
  LogError("BoughtItem: purchase type " + std::to_string(static_cast<int>(type)) + " not implemented");
  return false;
}

bool PlayerSaveHandler::TryPlay() {
  if (HasSave()) return true;
  DisplayNotification(LanguageHelper::GetTranslation("err_wait_to_load"));
  return false;
}

bool PlayerSaveHandler::Save() {
  LogInfo("Saving.");
  State& state = Current();
  if (!state.playerSave) {
    // With a cloud store and no Online entry the player has yet to choose where to save, so a
    // missing profile is expected and not logged.
    if (!state.cloudInstalled || PrefStore::Current().HasKey(PreferenceKeys::Online))
      LogError("Null player save, but trying to save.");
    return false;
  }
  // The retry runs this whole method again, so it writes the profile as it is by then and repeats
  // the cloud save.
  bool saved = state.localSaveSystem.Save(&*state.playerSave, [] { Save(); });
  // The cloud call stands left of the && so that a failed local write does not skip it; the result
  // is still true only when both succeed.
  if (state.cloudInstalled && IsUsingCloudSave()) saved = state.cloudSaveSystem->Save(*state.playerSave) && saved;
  return saved;
}

void PlayerSaveHandler::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void PlayerSaveHandler::OnApplicationQuit() {
  Save();
  // Flushed after Save so that the entries just written are included, and also when Save returned
  // false, for the other preferences.
  PrefStore::Current().Flush();
}

// Confirm keeps the profile in the cloud as well, deny on the device only.
void PlayerSaveHandler::DisplaySaveChoices() {
  const auto choose = [](SaveType type) {
    // The choice has to be stored before LoadTargetSave reads it, or the player would be asked
    // again at once. When the store refuses, confirming the message brings the choice back.
    if (!PrefStore::Current().SetBool(PreferenceKeys::Online, type == SaveType::Cloud)) {
      DisplayOptionNotification(LanguageHelper::GetTranslation("nolcldata") + "?", [] { DisplaySaveChoices(); }, {});
      return;
    }
    LoadTargetSave();
  };
  DisplayOptionNotification(
      LanguageHelper::GetTranslation("save-choice"), [choose] { choose(SaveType::Cloud); },
      [choose] { choose(SaveType::Local); });
}

void PlayerSaveHandler::ShowSelectSaveUI() {
  State& state = Current();
  // With the cloud in use its own selection is tried first, and the choice between cloud and local
  // follows when that does not open. The bundle handed to the callback is ignored, since
  // LoadTargetSave loads afresh.
  if (state.cloudInstalled && IsUsingCloudSave()) {
    const std::string user = GetUsername().value_or("");
    const bool opened =
        state.cloudSaveSystem->OpenSelectSave(user, [](bool, std::optional<SaveDataBundle>) { LoadTargetSave(); });
    if (opened) return;
  }
  DisplaySaveChoices();
}

void PlayerSaveHandler::ProgressAchievement(std::string_view achievementId, int incrementAmount,
                                            int achievementPoints) {
  State& state = Current();
  // Progress made while the cloud is not in use is dropped, not kept for later.
  if (state.cloudInstalled && IsUsingCloudSave())
    state.cloudSaveSystem->ProgressAchievement(achievementId, incrementAmount, achievementPoints);
}

void PlayerSaveHandler::OpenAchievements() { Current().cloudSaveSystem->OpenAchievements(); }
void PlayerSaveHandler::OpenLeaderboard() { Current().cloudSaveSystem->OpenLeaderboard(); }

void PlayerSaveHandler::DisplayNotification(std::string message, std::function<void()> onAccept) {
  UtilityUI::ShowNotification(std::move(message), std::move(onAccept));
}

void PlayerSaveHandler::DisplayOptionNotification(std::string message, std::function<void()> confirmCallback,
                                                  std::function<void()> denyCallback) {
  UtilityUI::ShowConfirm(std::move(message), std::move(confirmCallback), std::move(denyCallback));
}

}  // namespace brimhold
