#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "profile/profile_catalogue.h"
#include "profile/save_fields.h"

namespace brimhold {

// The player's profile: lifetime statistics, cash, friends, the last region and what was
// bought in the shop. Texts and lists may be absent, as an older store left them; the stored
// JSON writes an absent one as empty.
class SaveDataBundle {
public:
  using Text = std::optional<std::string>;
  using Names = std::optional<std::vector<std::string>>;
  using Ids = std::optional<std::vector<int>>;

  // Declaration order is the order of the stored JSON's keys.
  Text Filename;
  Text Username;
  int Kills = 0;  // kills that were not headshots
  int Headshots = 0;
  int Deaths = 0;
  int Score = 0;  // cash
  int CapturedFlags = 0;
  Names Friends;
  Text Server;
  Ids WeaponUnlocks;  // legacy: refunded as cash and emptied when sanitised
  Ids AttachUnlocks;  // in order of purchase
  Ids AmmoUnlocks;

  // A new save of the given slot.
  explicit SaveDataBundle(std::string filename);
  SaveDataBundle(Text filename, Text username, Text server, int kills, int headshots, int deaths, int score,
                 int capturedFlags, Names friends, Ids weaponUnlocks, Ids attachUnlocks, Ids ammoUnlocks);

  // The profile kept in separate preference entries before bundles existed.
  static SaveDataBundle GetPrefsSave();

  static std::string ToJson(const SaveDataBundle& bundle);
  // A sanitised bundle; nothing (logged) when the text is not a stored profile.
  static std::optional<SaveDataBundle> FromJson(std::string_view text);
  // The UTF-8 bytes of the JSON text: the only form written.
  static std::vector<std::uint8_t> ToByteArray(const SaveDataBundle& bundle);
  // A legacy binary snapshot as stored, else the JSON form sanitised; nothing when neither.
  static std::optional<SaveDataBundle> FromByteArray(std::span<const std::uint8_t> bytes);

  // An undeclared value is an std::out_of_range naming the argument ("stat", "str").
  int GetIntProperty(CoreStatistic stat) const;
  void SetIntProperty(CoreStatistic stat, int value);
  Text GetStringProperty(SaveStrings str) const;
  void SetStringProperty(SaveStrings str, Text value);

  bool BoughtWeapon(int id);
  bool BoughtAttachment(int id);
  bool BoughtAmmo(int id);
  bool CanPurchaseWeapon(const ShopItem& weapon);
  bool CanPurchaseAttachment(const ShopItem& attachment);
  bool CanPurchaseAmmo(const ShopItem& ammo);
  bool PurchaseWeapon(const ShopItem& weapon);
  bool PurchaseAttachment(const ShopItem& attachment);
  bool PurchaseAmmo(const ShopItem& ammo);

  bool IsFriends(std::string_view name) const;
  void AddFriend(std::string_view name);
  void RemoveFriend(std::string_view name);

  // Fills empty texts from other, unites the lists and keeps the larger of each statistic.
  void Merge(const SaveDataBundle* other);
  // More kills rank higher, then more headshots; an absent other ranks below (1).
  int CompareTo(const SaveDataBundle* other) const;
  // The greatest of the present bundles, the earliest on a tie; nothing for none.
  static const SaveDataBundle* GetBestSave(std::span<const SaveDataBundle* const> bundles);
  bool IsNewSave() const;
  std::string ToString() const;

  bool operator==(const SaveDataBundle&) const = default;

private:
  void Sanitise();
  void FillMissingLists();
  int& Statistic(CoreStatistic stat);
  Text& Field(SaveStrings str);
  bool Purchase(Ids& unlocks, bool canPurchase, const ShopItem& item);
};

// a + b within 32 bits: a sum past either end stops there.
int SaturatingAdd(int a, int b);

}  // namespace brimhold
