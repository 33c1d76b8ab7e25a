/*
 * Answers questions about one attachment from its own fields, with translation and ownership
 * supplied by the caller as callables.
 */
#include "rules/weapon_attachment_data.h"

#include <algorithm>
#include <cctype>

namespace brimhold {
namespace {

// The fallback is used when there is no lookup, no key or no translation for the key.
std::string TranslateOr(const TranslationLookup& translate, std::string_view key, const std::string& fallback) {
  if (!translate || key.empty()) return fallback;
  std::optional<std::string> text = translate(key);
  return text ? *text : fallback;
}

}  // namespace

std::string WeaponAttachmentData::TranslatedFullName(const TranslationLookup& translate) const {
  return TranslateOr(translate, nameTranslationKey, fullName);
}

std::string WeaponAttachmentData::TranslatedDescription(const TranslationLookup& translate) const {
  return TranslateOr(translate, descTranslationKey, description);
}

bool WeaponAttachmentData::IsUnlocked(const BoughtItemQuery& boughtItem) const {
  // An attachment that is not sold counts as unlocked without asking; for one that is sold, a
  // missing query means locked.
  if (shopVisual.empty() || !showInStore) return true;
  return boughtItem && boughtItem(PurchaseType::Attachment, id);
}

const WeaponAttachmentData::Perk* WeaponAttachmentData::GetPerk(PerkType perkType) const {
  auto found = std::find_if(perks.begin(), perks.end(), [perkType](const Perk& perk) { return perk.Type == perkType; });
  return found == perks.end() ? nullptr : &*found;
}

float WeaponAttachmentData::GetPerkValue(PerkType perkType) const {
  const Perk* perk = GetPerk(perkType);
  // MissingPerkValue is the lowest finite float, not a neutral 1, so callers must test for it
  // before multiplying.
  return perk ? perk->PerkValue : MissingPerkValue;
}

bool WeaponAttachmentData::ShowPerkType(PerkType perkType) {
  return perkType != PerkType::None && perkType != PerkType::Zoom && perkType != PerkType::AimedSensitivity;
}

std::string WeaponAttachmentData::GetPerkTypeTranslation(PerkType perkType) {
  std::string label = "perk-";
  // BulletSpeed gives "perk-bulletspeed". The unsigned char cast matters because tolower is
  // undefined for negative values other than EOF.
  for (char letter : ToString(perkType))
    label.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
  return label;
}

}  // namespace brimhold
