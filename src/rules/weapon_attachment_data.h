#pragma once

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/encoding/enum_names.h"
#include "platform/math/vec2.h"
#include "rules/attachment_type.h"
#include "rules/catalogue_lookups.h"

namespace brimhold {

// One attachment: the slot it occupies, the stat changes (perks) it makes, how it is shown
// and sold. `instantiationObject` and `shopVisual` name model templates; empty means none.
class WeaponAttachmentData {
public:
  enum class PerkType : int {
    None = 0,
    Damage = 1,
    BulletSpeed = 2,
    MaxSpread = 3,
    BaseSpread = 4,
    SpreadPerShot = 5,
    Zoom = 6,
    FireRate = 7,
    MaxAmmo = 8,
    ReloadTime = 9,
    AimedSensitivity = 10,
    Recoil = 11
  };

  // The value a weapon's multiplier takes while the attachment is fitted.
  struct Perk {
    PerkType Type = PerkType::None;
    float PerkValue = 1.0f;
  };

  static constexpr int DefaultCost = 1500;
  // What GetPerkValue answers for a perk the attachment lacks; the shop statistics skip it.
  static constexpr float MissingPerkValue = std::numeric_limits<float>::lowest();

  std::string shopVisual;
  bool showInStore = true;
  int Cost = DefaultCost;
  Vec2 AimSensitivityMultiplier{1.0f, 1.0f};  // look sensitivity while aimed through a sight
  bool useMuzzleFlash = false;
  std::string fullName;
  std::string nameTranslationKey;
  std::string description;
  std::string descTranslationKey;
  int id = 0;
  std::vector<Perk> perks;
  std::string instantiationObject;
  AttachmentType type = AttachmentType::Sight;
  std::string icon;

  int ID() const { return id; }
  const std::vector<Perk>& Perks() const { return perks; }
  const std::string& Icon() const { return icon; }
  const std::string& InstantiationObject() const { return instantiationObject; }
  bool UseMuzzleFlash() const { return useMuzzleFlash; }
  AttachmentType AttType() const { return type; }
  bool Physical() const { return !instantiationObject.empty(); }
  bool IsSight() const { return type == AttachmentType::Sight; }

  std::string TranslatedFullName(const TranslationLookup& translate) const;
  std::string TranslatedDescription(const TranslationLookup& translate) const;
  bool IsUnlocked(const BoughtItemQuery& boughtItem) const;

  // The first perk of that type, or nullptr.
  const Perk* GetPerk(PerkType perkType) const;
  float GetPerkValue(PerkType perkType) const;

  // Whether the shop shows a statistic row for the perk type.
  static bool ShowPerkType(PerkType perkType);
  // The translation key of a perk type's label: "perk-" and its name in lower case.
  static std::string GetPerkTypeTranslation(PerkType perkType);
  std::string GetTranslationLabel(PerkType perkType) const { return GetPerkTypeTranslation(perkType); }
};

template <> struct EnumNames<WeaponAttachmentData::PerkType> {
  static constexpr std::array<std::string_view, 12> names{
      "None", "Damage",   "BulletSpeed", "MaxSpread",  "BaseSpread",       "SpreadPerShot",
      "Zoom", "FireRate", "MaxAmmo",     "ReloadTime", "AimedSensitivity", "Recoil"};
};

}  // namespace brimhold
