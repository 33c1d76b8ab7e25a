#include "rules/weapon_reader.h"

#include <set>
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
  KindSections(FieldReader& entry, WeaponKind kind) : entry_(entry), kind_(kind) {}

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
  WeaponKind kind_;
};

bool TypeFitsKind(WeaponType type, WeaponKind kind) {
  switch (kind) {
    case WeaponKind::Knife:
      return type == WeaponType::Knife;
    case WeaponKind::Launcher:
      return type == WeaponType::Launcher;
    case WeaponKind::Gun:
    case WeaponKind::Shotgun:
      return type == WeaponType::Gun || type == WeaponType::Pistol;
  }
  return false;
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

void ReadKindSections(FieldReader& entry, WeaponTemplateData& weapon) {
  const WeaponKind kind = weapon.Kind;
  const bool knife = kind == WeaponKind::Knife;
  const bool gun = kind == WeaponKind::Gun || kind == WeaponKind::Shotgun;
  KindSections sections(entry, kind);
  sections.Read("magazine", !knife, weapon.magazine, ReadMagazine);
  sections.Read("spread", !knife, weapon.spread, ReadSpread);
  sections.Read("aim", !knife, weapon.aim, TableReader(AimStatistics));
  sections.Read("gun", gun, weapon.gun, TableReader(GunStatistics));
  sections.Read("shotgun", kind == WeaponKind::Shotgun, weapon.shotgun, TableReader(ShotgunStatistics));
  sections.Read("launcher", kind == WeaponKind::Launcher, weapon.launcher, TableReader(LauncherStatistics));
}

void ReadWeapon(FieldReader& entry, EntryIds& ids, WeaponData& item) {
  WeaponTemplateData weapon;
  int cost = WeaponData::DefaultCost;
  ids.Read(entry, weapon.WeaponID);
  entry.Required("name", weapon.WeaponName, NotEmpty());
  const bool typeRead = entry.Required("type", weapon.Type);
  const bool kindRead = entry.Required("kind", weapon.Kind);
  if (typeRead && kindRead && !TypeFitsKind(weapon.Type, weapon.Kind))
    entry.Error("type", "does not fit kind " + std::string(ToString(weapon.Kind)));
  entry.Optional("cost", cost, CostRange);
  ReadStatistics(entry, WeaponStatistics, weapon);
  if (kindRead) {
    ReadKindSections(entry, weapon);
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
