/*
 * Builds, cleans, queries, merges and ranks profiles in memory. Both constructors end in Sanitise,
 * so a new bundle has a friend list without repeats and its old weapons turned into cash. That
 * refund asks the current IProfileCatalogue for prices, so the catalogue has to be installed
 * before a bundle with weapon unlocks is built. The unlock lists may still be absent afterwards,
 * so the purchase checks fill them in first, and a purchase passes those checks before it touches
 * a list or Score. Getters, setters and Merge reach members by enum through Statistic and Field.
 */
#include "profile/save_data_bundle.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace brimhold {
namespace {

template <class T> bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// first followed by second, each value once, where it first stands.
template <class T>
std::vector<T> Union(const std::optional<std::vector<T>>& first, const std::optional<std::vector<T>>& second) {
  std::vector<T> united;
  for (const auto* list : {&first, &second}) {
    if (!*list) continue;
    // The search runs over the result, so repeats within one list go too: {3, 3, 5} and {5, 7}
    // give {3, 5, 7}.
    for (const T& value : **list)
      if (!Contains(united, value)) united.push_back(value);
  }
  return united;
}

bool Empty(const SaveDataBundle::Text& text) { return !text || text->empty(); }

template <class List> bool Empty(const List& list) { return !list || list->empty(); }

}  // namespace

int SaturatingAdd(int a, int b) {
  // The sum is taken in 64 bits because int overflow is undefined: 2147483647 + 1 becomes
  // 2147483648 here and is clamped back to 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

SaveDataBundle::SaveDataBundle(std::string filename) : Filename(std::move(filename)) { Sanitise(); }

SaveDataBundle::SaveDataBundle(Text filename, Text username, Text server, int kills, int headshots, int deaths,
                               int score, int capturedFlags, Names friends, Ids weaponUnlocks, Ids attachUnlocks,
                               Ids ammoUnlocks)
    : Filename(std::move(filename)),
      Username(std::move(username)),
      Kills(kills),
      Headshots(headshots),
      Deaths(deaths),
      Score(score),
      CapturedFlags(capturedFlags),
      Friends(std::move(friends)),
      Server(std::move(server)),
      WeaponUnlocks(std::move(weaponUnlocks)),
      AttachUnlocks(std::move(attachUnlocks)),
      AmmoUnlocks(std::move(ammoUnlocks)) {
  Sanitise();
}

// Friends without repeats or empty names; bought weapons refunded once as cash.
void SaveDataBundle::Sanitise() {
  std::vector<std::string> friends;
  if (Friends)
    for (std::string& name : *Friends)
      if (!name.empty() && !Contains(friends, name)) friends.push_back(std::move(name));
  // From here on Friends is present, even if it came in absent.
  Friends = std::move(friends);

  // An absent list stays absent on this path; FillMissingLists deals with it later.
  if (Empty(WeaponUnlocks)) return;
  for (const int id : *WeaponUnlocks)
    if (const std::optional<int> cost = IProfileCatalogue::Current().WeaponCost(id))
      Score = SaturatingAdd(Score, *cost);
  // Emptying the list is what keeps the refund from being paid again when the stored profile is
  // next loaded. With Score 100, a weapon that cost 50 and an id the catalogue does not know,
  // Score ends at 150 and both ids are gone.
  WeaponUnlocks = std::vector<int>{};
}

void SaveDataBundle::FillMissingLists() {
  for (Ids* list : {&WeaponUnlocks, &AttachUnlocks, &AmmoUnlocks})
    if (!*list) *list = std::vector<int>{};
}

// Returns a reference so that reading, writing and merging share one mapping. A value outside the
// enum matches no case and reaches the throw.
int& SaveDataBundle::Statistic(CoreStatistic stat) {
  switch (stat) {
    case CoreStatistic::Kills:
      return Kills;
    case CoreStatistic::Deaths:
      return Deaths;
    case CoreStatistic::Score:
      return Score;
    case CoreStatistic::Headshots:
      return Headshots;
    case CoreStatistic::FlagsCaptured:
      return CapturedFlags;
  }
  throw std::out_of_range("stat");
}

SaveDataBundle::Text& SaveDataBundle::Field(SaveStrings str) {
  switch (str) {
    case SaveStrings::Username:
      return Username;
    case SaveStrings::Filename:
      return Filename;
    case SaveStrings::Server:
      return Server;
  }
  throw std::out_of_range("str");
}

int SaveDataBundle::GetIntProperty(CoreStatistic stat) const {
  // Statistic only picks a member and changes nothing, so dropping const for this read leaves the
  // bundle as it was.
  return const_cast<SaveDataBundle*>(this)->Statistic(stat);
}
void SaveDataBundle::SetIntProperty(CoreStatistic stat, int value) { Statistic(stat) = value; }
SaveDataBundle::Text SaveDataBundle::GetStringProperty(SaveStrings str) const {
  return const_cast<SaveDataBundle*>(this)->Field(str);
}
void SaveDataBundle::SetStringProperty(SaveStrings str, Text value) { Field(str) = std::move(value); }

// Not const, because an absent list is made empty before it is dereferenced. A default item counts
// as bought without being in the list, so it can't be purchased either.
bool SaveDataBundle::BoughtWeapon(int id) {
  FillMissingLists();
  return Contains(*WeaponUnlocks, id) || IProfileCatalogue::Current().IsDefaultWeapon(id);
}
bool SaveDataBundle::BoughtAttachment(int id) {
  FillMissingLists();
  return Contains(*AttachUnlocks, id) || IProfileCatalogue::Current().IsDefaultAttachment(id);
}
bool SaveDataBundle::BoughtAmmo(int id) {
  FillMissingLists();
  return Contains(*AmmoUnlocks, id) || IProfileCatalogue::Current().IsDefaultAmmo(id);
}

bool SaveDataBundle::CanPurchaseWeapon(const ShopItem& weapon) {
  return !BoughtWeapon(weapon.id) && Score >= weapon.cost;
}
bool SaveDataBundle::CanPurchaseAttachment(const ShopItem& attachment) {
  return !BoughtAttachment(attachment.id) && Score >= attachment.cost;
}
bool SaveDataBundle::CanPurchaseAmmo(const ShopItem& ammo) { return !BoughtAmmo(ammo.id) && Score >= ammo.cost; }

// The caller's CanPurchase call has already filled the missing lists, so unlocks holds a value by
// the time it is dereferenced. It also guarantees that Score is at least the cost, so paying never
// leaves Score below zero: 500 cash buys an item at 500 and leaves 0.
bool SaveDataBundle::Purchase(Ids& unlocks, bool canPurchase, const ShopItem& item) {
  if (!canPurchase) return false;
  unlocks->push_back(item.id);
  Score -= item.cost;
  return true;
}

bool SaveDataBundle::PurchaseWeapon(const ShopItem& weapon) {
  return Purchase(WeaponUnlocks, CanPurchaseWeapon(weapon), weapon);
}
bool SaveDataBundle::PurchaseAttachment(const ShopItem& attachment) {
  return Purchase(AttachUnlocks, CanPurchaseAttachment(attachment), attachment);
}
bool SaveDataBundle::PurchaseAmmo(const ShopItem& ammo) { return Purchase(AmmoUnlocks, CanPurchaseAmmo(ammo), ammo); }

bool SaveDataBundle::IsFriends(std::string_view name) const {
  return Friends && std::find(Friends->begin(), Friends->end(), name) != Friends->end();
}

void SaveDataBundle::AddFriend(std::string_view name) {
  if (name.empty() || IsFriends(name)) return;
  if (!Friends) Friends = std::vector<std::string>{};
  Friends->emplace_back(name);
}

void SaveDataBundle::RemoveFriend(std::string_view name) {
  if (Friends) std::erase(*Friends, name);
}

// Statistics take the maximum rather than the sum, since both bundles may hold the same progress:
// 120 and 100 kills give 120, not 220. Merging the same bundle a second time therefore changes
// nothing more. A text already set here wins over the other's.
void SaveDataBundle::Merge(const SaveDataBundle* other) {
  if (!other) return;
  for (const SaveStrings str : {SaveStrings::Filename, SaveStrings::Username, SaveStrings::Server})
    if (Empty(Field(str))) Field(str) = other->GetStringProperty(str);
  Friends = Union(Friends, other->Friends);
  WeaponUnlocks = Union(WeaponUnlocks, other->WeaponUnlocks);
  AttachUnlocks = Union(AttachUnlocks, other->AttachUnlocks);
  AmmoUnlocks = Union(AmmoUnlocks, other->AmmoUnlocks);
  // Walks the enum by index, which relies on its values running from 0 without gaps, one for each
  // name.
  for (std::size_t i = 0; i < EnumNames<CoreStatistic>::names.size(); ++i) {
    const auto stat = static_cast<CoreStatistic>(i);
    Statistic(stat) = std::max(Statistic(stat), other->GetIntProperty(stat));
  }
}

// Only kills and headshots count, so a result of 0 does not mean the bundles are equal under
// operator==.
int SaveDataBundle::CompareTo(const SaveDataBundle* other) const {
  if (!other) return 1;
  if (Kills != other->Kills) return Kills < other->Kills ? -1 : 1;
  if (Headshots != other->Headshots) return Headshots < other->Headshots ? -1 : 1;
  return 0;
}

const SaveDataBundle* SaveDataBundle::GetBestSave(std::span<const SaveDataBundle* const> bundles) {
  const SaveDataBundle* best = nullptr;
  // The strict comparison keeps the earlier bundle on a tie, so the order of the span matters.
  for (const SaveDataBundle* bundle : bundles)
    if (bundle && (!best || bundle->CompareTo(best) > 0)) best = bundle;
  return best;
}

// Texts are left out of the test: a profile with a username or region but no progress still counts
// as new.
bool SaveDataBundle::IsNewSave() const {
  return Kills == 0 && Deaths == 0 && Score == 0 && Headshots == 0 && CapturedFlags == 0 && Empty(Friends) &&
         Empty(WeaponUnlocks) && Empty(AttachUnlocks) && Empty(AmmoUnlocks);
}

std::string SaveDataBundle::ToString() const {
  std::string friends;
  if (Friends)
    for (std::size_t i = 0; i < Friends->size(); ++i) friends += (i ? "\n" : "") + (*Friends)[i];
  return "SaveDataBundle:\nFileName: " + Filename.value_or("") + "\nUsername: " + Username.value_or("") +
         "\nServer: " + Server.value_or("") + "\nKills: " + std::to_string(Kills) +
         "\nDeaths: " + std::to_string(Deaths) + "\nScore: " + std::to_string(Score) +
         "\nCaptured Flags: " + std::to_string(CapturedFlags) + "\n\nFriends:\n" + friends;
}

}  // namespace brimhold
