#include "rules/weapon_reader.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "rules/entry_ids.h"

namespace brimhold {
namespace {

template <class Section, class T>
void ReadStatistic(FieldReader& section, const Statistic<Section, T>& stat, Section& target) {
  T& value = target.*stat.member;
  if constexpr (std::is_same_v<StatisticRange<T>, NoRange>) {
    stat.required ? section.Required(stat.key, value) : section.Optional(stat.key, value);
  } else {
    stat.required ? section.Required(stat.key, value, stat.range) : section.Optional(stat.key, value, stat.range);
  }
}

// Reads every statistic of a table; true when all of them read cleanly.
template <class Table, class Section> bool ReadStatistics(FieldReader& section, const Table& table, Section& target) {
  const std::size_t before = section.ErrorCount();
  std::apply([&](const auto&... stat) { (ReadStatistic(section, stat, target), ...); }, table);
  return section.ErrorCount() == before;
}

void ReadMagazine(FieldReader& section, MagazineData& magazine) {
  if (ReadStatistics(section, MagazineStatistics, magazine) && !ReloadKindIsConsistent(magazine))
    section.Error("singleReload", "cannot be combined with usesClips");
}

void ReadSpread(FieldReader& section, SpreadData& spread) {
  if (ReadStatistics(section, SpreadStatistics, spread) && spread.hipMaxSpread < spread.hipBaseSpread)
    section.Error("hipMaxSpread", "must be >= hipBaseSpread");
}

// A section reader for a section that is just its table.
template <class Table> auto TableReader(const Table& table) {
  return [&table](FieldReader& section, auto& target) { ReadStatistics(section, table, target); };
}

// The sections that depend on the weapon's kind: one the kind has is required, one it does
// not have is refused.
class KindSections {
public:
  KindSections(FieldReader& entry, WeaponType kind) : entry_(entry), kind_(kind) {}

  template <class Data, class Reader> void Read(const char* key, bool wanted, Data& target, Reader read) {
    if (!wanted) {
      Refuse(key);
      return;
    }
    if (std::optional<FieldReader> section = entry_.Section(key, true)) {
      read(*section, target);
      section->Finish();
    }
  }

  // For sections whose value exists exactly when the kind has them.
  template <class Data, class Reader>
  void Read(const char* key, bool wanted, std::optional<Data>& target, Reader read) {
    if (!wanted) {
      Refuse(key);
      return;
    }
    Read(key, true, target.emplace(), read);
  }

private:
  void Refuse(const char* key) {
    if (entry_.Member(key)) entry_.Error(key, "not used by kind " + std::string(ToString(kind_)));
  }

  FieldReader& entry_;
  WeaponType kind_;
};

// A weapon entry names its weapon with two words: "type", how it is held and shown, and
// "kind", what a shot does.
constexpr std::array<WeaponType, 4> TypeWords{WeaponType::Gun, WeaponType::Knife, WeaponType::Launcher,
                                              WeaponType::Pistol};
constexpr std::array<WeaponType, 4> KindWords{WeaponType::Gun, WeaponType::Shotgun, WeaponType::Knife,
                                              WeaponType::Launcher};

bool ReadWord(FieldReader& entry, std::string_view key, const std::array<WeaponType, 4>& words, WeaponType& out) {
  std::string name;
  if (!entry.Required(key, name)) return false;
  std::array<std::string_view, 4> names;
  for (std::size_t i = 0; i < words.size(); ++i) {
    names[i] = ToString(words[i]);
    if (names[i] == name) {
      out = words[i];
      return true;
    }
  }
  entry.Error(key, "must be one of " + ExpectedNames(names));
  return false;
}

// The weapon the two words name together: a gun held as a pistol is a pistol, a shotgun is
// held as a gun, knives and launchers are themselves; nothing else fits.
std::optional<WeaponType> WeaponOf(WeaponType type, WeaponType kind) {
  if (kind == WeaponType::Gun && (type == WeaponType::Gun || type == WeaponType::Pistol)) return type;
  if (kind == WeaponType::Shotgun && type == WeaponType::Gun) return kind;
  if ((kind == WeaponType::Knife || kind == WeaponType::Launcher) && type == kind) return kind;
  return std::nullopt;
}

void ReadAttachmentSlots(FieldReader& entry, WeaponTemplateData& weapon) {
  std::set<AttachmentType> seen;
  entry.EachObject("attachmentSlots", false, [&](FieldReader& slot) {
    AttachmentTypeIds ids;
    if (slot.Required("type", ids.Type) && !seen.insert(ids.Type).second) slot.Error("type", "slot type appears twice");
    if (slot.Required("options", ids.Options, IdRange) && ids.Options.empty())
      slot.Error("options", "must not be empty");
    int defaultId = 0;
    if (slot.Optional("default", defaultId, IdRange)) ids.Default = defaultId;
    slot.Finish();
    weapon.AllAttachments.push_back(std::move(ids));
  });
  entry.Optional("builtInAttachments", weapon.ExistingAttachments, IdRange);
}

void ReadKindSections(FieldReader& entry, WeaponType kind, WeaponTemplateData& weapon) {
  const bool knife = kind == WeaponType::Knife;
  const bool gun = FiresBullets(kind);
  KindSections sections(entry, kind);
  sections.Read("magazine", !knife, weapon.magazine, ReadMagazine);
  sections.Read("spread", !knife, weapon.spread, ReadSpread);
  sections.Read("aim", !knife, weapon.aim, TableReader(AimStatistics));
  sections.Read("gun", gun, weapon.gun, TableReader(GunStatistics));
  sections.Read("shotgun", kind == WeaponType::Shotgun, weapon.shotgun, TableReader(ShotgunStatistics));
  sections.Read("launcher", kind == WeaponType::Launcher, weapon.launcher, TableReader(LauncherStatistics));
}

void ReadWeapon(FieldReader& entry, EntryIds& ids, WeaponData& item) {
  WeaponTemplateData weapon;
  int cost = WeaponData::DefaultCost;
  ids.Read(entry, weapon.WeaponID);
  entry.Required("name", weapon.WeaponName, NotEmpty());
  WeaponType type = WeaponType::Gun;
  WeaponType kind = WeaponType::Gun;
  const bool typeRead = ReadWord(entry, "type", TypeWords, type);
  const bool kindRead = ReadWord(entry, "kind", KindWords, kind);
  if (const std::optional<WeaponType> named = WeaponOf(type, kind))
    weapon.Type = *named;
  else if (typeRead && kindRead)
    entry.Error("type", "does not fit kind " + std::string(ToString(kind)));
  entry.Optional("cost", cost, CostRange);
  ReadStatistics(entry, WeaponStatistics, weapon);
  if (kindRead) {
    ReadKindSections(entry, kind, weapon);
  } else {
    // Without a kind the sections cannot be judged; the kind's own error says enough.
    for (const char* key : {"magazine", "spread", "aim", "gun", "shotgun", "launcher"}) entry.Member(key);
  }
  ReadAttachmentSlots(entry, weapon);
  item = WeaponData(std::move(weapon), cost);
}

}  // namespace

std::vector<WeaponData> ReadWeapons(FieldReader& file) { return ReadEntries<WeaponData>(file, "weapons", ReadWeapon); }

}  // namespace brimhold
