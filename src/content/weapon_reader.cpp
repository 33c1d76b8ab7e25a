/*
 * Reads the entries under "weapons" into WeaponData, checking ranges and how fields fit together.
 * ReadWeapon handles one entry: it reads the common fields, then lets the weapon's kind decide
 * which sections are required and which are refused. Problems are reported through the FieldReader
 * and reading goes on, so one pass can report several. Checks that compare two fields run after
 * both have been read.
 */
#include "content/weapon_reader.h"

#include <set>

#include "content/entry_ids.h"

namespace brimhold {
namespace {

// A weapon may start with no spare clips, but a clip holds at least one bullet and a reload takes
// some time.
void ReadMagazine(FieldReader& section, MagazineData& magazine) {
  section.Required("bulletsPerClip", magazine.bulletsPerClip, AtLeast(1));
  section.Required("startingClips", magazine.startingClips, AtLeast(0));
  section.Required("reloadTime", magazine.reloadTime, Above(0.0f));
  section.Optional("singleReloadInsertTime", magazine.singleReloadInsertTime, Above(0.0f));
  section.Optional("chamberRound", magazine.chamberRound);
  section.Optional("singleReload", magazine.singleReload);
  section.Optional("usesClips", magazine.usesClips);
  // Tests the final values and not the presence of the members, so writing one of them as false
  // next to a true one is accepted.
  if (magazine.singleReload && magazine.usesClips)
    section.Error("singleReload", "cannot be combined with usesClips");
}

// The hip spread may be constant: a base and maximum of 2 are accepted, a base of 2 with a maximum
// of 1.5 is not.
void ReadSpread(FieldReader& section, SpreadData& spread) {
  section.Required("hipBaseSpread", spread.hipBaseSpread, AtLeast(0.0f));
  // Remembered so that the comparison below is skipped when the maximum could not be read; it
  // would otherwise add a second error about a value the file never gave.
  const bool maxRead = section.Required("hipMaxSpread", spread.hipMaxSpread, AtLeast(0.0f));
  section.Required("hipSpreadPerShot", spread.hipSpreadPerShot, AtLeast(0.0f));
  section.Required("aimedAccuracyDivisor", spread.aimedAccuracyDivisor, Above(0.0f));
  section.Required("runAccuracyMultiplier", spread.runAccuracyMultiplier, Above(0.0f));
  if (maxRead && spread.hipMaxSpread < spread.hipBaseSpread)
    section.Error("hipMaxSpread", "must be >= hipBaseSpread");
}

void ReadAim(FieldReader& section, AimData& aim) {
  section.Required("fovAimed", aim.fovAimed, Between(5.0f, 90.0f));
  section.Optional("aimAnimation", aim.aimAnimation);
}

// Only the fire mode has to be stated. Most of the tuning values may be zero, but a burst needs at
// least one shot and maxRecoilDist must be above zero.
void ReadGun(FieldReader& section, GunData& gun) {
  section.Required("fireMode", gun.fireMode);
  section.Optional("shotsPerBurst", gun.shotsPerBurst, AtLeast(1));
  section.Optional("vbMultiplier", gun.vbMultiplier, AtLeast(0.0f));
  section.Optional("vpDecay", gun.vpDecay, AtLeast(0.0f));
  section.Optional("bumpPerShot", gun.bumpPerShot, AtLeast(0.0f));
  section.Optional("aimFireRotation", gun.aimFireRotation);
  section.Optional("useParentRotationForAimedFire", gun.useParentRotationForAimedFire);
  section.Optional("maxRecoilDist", gun.maxRecoilDist, Above(0.0f));
  section.Optional("camRecoilAmplitude", gun.camRecoilAmplitude, AtLeast(0.0f));
  section.Optional("camRecoilMultiplier", gun.camRecoilMultiplier, AtLeast(0.0f));
  section.Optional("recoilPerShot", gun.recoilPerShot, AtLeast(0.0f));
  section.Optional("recoilAmplitude", gun.recoilAmplitude, AtLeast(0.0f));
}

void ReadShotgun(FieldReader& section, ShotgunData& shotgun) {
  section.Required("shotsPerShell", shotgun.shotsPerShell, AtLeast(1));
  section.Optional("shotgunBulletLife", shotgun.shotgunBulletLife, Above(0.0f));
}

// A weaponDelay of zero is accepted, while timer starts at 1 and explosionRadius must be above
// zero.
void ReadLauncher(FieldReader& section, LauncherData& launcher) {
  section.Required("onHit", launcher.onHit);
  section.Optional("weaponDelay", launcher.weaponDelay, AtLeast(0.0f));
  section.Optional("timer", launcher.timer, AtLeast(1));
  section.Optional("explosionRadius", launcher.explosionRadius, Above(0.0f));
}

// The sections that depend on the weapon's kind: one the kind has is required, one it does
// not have is refused.
class KindSections {
public:
  // Keeps a reference to the entry, so it must not outlive it; ReadKindSections uses it as a
  // local.
  KindSections(FieldReader& entry, WeaponKind kind) : entry_(entry), kind_(kind) {}

  // The reader is any callable taking the section and the target. It fills the target in place,
  // and Finish is called once it has asked for all its members.
  template <class Data, class Reader>
  void Read(const char* key, bool wanted, Data& target, Reader read) {
    if (!wanted) {
      Refuse(key);
      return;
    }
    // The true marks the section as required. Without a section to read, the target keeps the
    // values it had.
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
    // The optional is filled before the section is read, so a weapon whose kind has the section
    // holds a value even if the section is missing. Since emplace returns a plain Data reference,
    // this calls the overload above and not itself.
    Read(key, true, target.emplace(), read);
  }

private:
  // Silent when the member is absent, which is the normal case for a section the kind does not
  // have.
  void Refuse(const char* key) {
    if (entry_.Member(key)) entry_.Error(key, "not used by kind " + std::string(ToString(kind_)));
  }

  FieldReader& entry_;
  WeaponKind kind_;
};

// Gun and Shotgun kinds both accept the types Gun and Pistol; the other two kinds accept just the
// type of the same name. The return after the switch covers a value that is none of the
// enumerators.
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
    // Required is tested first, so a type that could not be read never enters the set and cannot
    // make another slot look like a duplicate. Of two slots with one type, the second gets the
    // error.
    if (slot.Required("type", ids.Type) && !seen.insert(ids.Type).second)
      slot.Error("type", "slot type appears twice");
    if (slot.Required("options", ids.Options) && ids.Options.empty())
      slot.Error("options", "must not be empty");
    int defaultId = 0;
    // Assigned only when the member was read, so a slot without a default is not given the 0 above
    // as if it were an option's id.
    if (slot.Optional("default", defaultId)) ids.Default = defaultId;
    slot.Finish();
    weapon.AllAttachments.push_back(std::move(ids));
  });
  entry.Optional("builtInAttachments", weapon.ExistingAttachments);
}

// A knife has none of these sections. The other kinds share magazine, spread and aim; Gun adds
// gun, Shotgun adds gun and shotgun, and Launcher adds launcher. A new kind has to be placed here
// and in TypeFitsKind.
void ReadKindSections(FieldReader& entry, WeaponTemplateData& weapon) {
  const WeaponKind kind = weapon.Kind;
  const bool knife = kind == WeaponKind::Knife;
  const bool gun = kind == WeaponKind::Gun || kind == WeaponKind::Shotgun;
  KindSections sections(entry, kind);
  sections.Read("magazine", !knife, weapon.magazine, ReadMagazine);
  sections.Read("spread", !knife, weapon.spread, ReadSpread);
  sections.Read("aim", !knife, weapon.aim, ReadAim);
  sections.Read("gun", gun, weapon.gun, ReadGun);
  sections.Read("shotgun", kind == WeaponKind::Shotgun, weapon.shotgun, ReadShotgun);
  sections.Read("launcher", kind == WeaponKind::Launcher, weapon.launcher, ReadLauncher);
}

// Runs for each kind, so a knife entry has to state projectileSpeed and the other required values
// too.
void ReadStatistics(FieldReader& entry, WeaponTemplateData& weapon) {
  entry.Required("damage", weapon.damage, Above(0.0f));
  entry.Required("fireRate", weapon.fireRate, Above(0.0f));
  entry.Required("impactForce", weapon.impactForce, AtLeast(0.0f));
  entry.Required("penetrationMultiplier", weapon.penetrationMultiplier, AtLeast(0.0f));
  entry.Required("projectileSpeed", weapon.projectileSpeed, Above(0.0f));
  entry.Optional("maxRange", weapon.maxRange, Above(0.0f));
  entry.Optional("runSmooth", weapon.runSmooth, Above(0.0f));
  entry.Optional("smooth", weapon.smooth, Above(0.0f));
  entry.Optional("correctRotationThreshold", weapon.correctRotationThreshold, Above(0.0f));
}

void ReadWeapon(FieldReader& entry, EntryIds& ids, WeaponData& item) {
  WeaponTemplateData weapon;
  int cost = WeaponData::DefaultCost;
  ids.Read(entry, weapon.WeaponID);
  entry.Required("name", weapon.WeaponName, NotEmpty());
  const bool typeRead = entry.Required("type", weapon.Type);
  const bool kindRead = entry.Required("kind", weapon.Kind);
  // Compares only values that came from the file; a missing type or kind has its own error
  // already.
  if (typeRead && kindRead && !TypeFitsKind(weapon.Type, weapon.Kind))
    entry.Error("type", "does not fit kind " + std::string(ToString(weapon.Kind)));
  entry.Optional("cost", cost, AtLeast(0));
  ReadStatistics(entry, weapon);
  if (kindRead) {
    ReadKindSections(entry, weapon);
  } else {
    // Without a kind the sections cannot be judged; the kind's own error says enough.
    for (const char* key : {"magazine", "spread", "aim", "gun", "shotgun", "launcher"})
      entry.Member(key);
  }
  ReadAttachmentSlots(entry, weapon);
  // Comes last because the move empties weapon. The item is assigned even if errors were reported
  // on the way.
  item = WeaponData(std::move(weapon), cost);
}

}  // namespace

std::vector<WeaponData> ReadWeapons(FieldReader& file) {
  return ReadEntries<WeaponData>(file, "weapons", ReadWeapon);
}

}  // namespace brimhold
