#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "profile/save_store.h"

namespace brimhold {

// Keeps the profile as JSON in the current client's preference store, one entry per slot
// ("path-" + slot), and folds the older preference profile into it the first time.
class LocalSaveSystem {
public:
  static constexpr std::string_view DefaultSave = "Default";

  bool AlwaysUse() const { return true; }
  void Init() {}

  // Answers at once with the slot's profile (a new one when the slot is empty), the older
  // preference profile merged in until a save has kept it. A stored text that does not read
  // asks the player to retry; giving up answers (false, none).
  void Load(SaveLoadCallback result, std::string_view filename = {});
  // Writes the profile to its slot; true only when it is stored. An unreadable profile in
  // that slot is first kept under a backup entry with the time. When the store refuses, the
  // player is offered the retry, which runs retry (or saves this bundle again).
  bool Save(const SaveDataBundle* bundle, std::function<void()> retry = {});

  // "savekey" when present, else "Default".
  static std::string DefaultSlot();
  static std::string SlotKey(std::string_view slot);

private:
  bool BackUpUnreadable(const std::string& key);
  bool legacyMerged_ = false;  // the loaded profile holds the older preference profile
};

}  // namespace brimhold
