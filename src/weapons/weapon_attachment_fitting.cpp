/*
 * Fits a loadout's attachments to a weapon. SetupAttachments resets the perk values and passes
 * each valid id to AddAttachment, which records the attachment, places its model and assigns its
 * perks; models that belong to no fitted attachment are then hidden or destroyed. The fitted data,
 * the models and the current sight are kept separately, and attachments are matched by id
 * throughout.
 */
#include <algorithm>
#include <string>

#include "match/weapon_catalogue.h"
#include "platform/engine/object_registry.h"
#include "platform/engine/templates.h"
#include "platform/log/log.h"
#include "weapons/catalogue_queries.h"
#include "weapons/weapon.h"

namespace brimhold {
namespace {

// A perk type missing from this list isn't reset by SetupAttachments. None is left out because it
// changes nothing to reset.
constexpr WeaponAttachmentData::PerkType AllPerks[] = {
    WeaponAttachmentData::PerkType::Damage,        WeaponAttachmentData::PerkType::BulletSpeed,
    WeaponAttachmentData::PerkType::MaxSpread,     WeaponAttachmentData::PerkType::BaseSpread,
    WeaponAttachmentData::PerkType::SpreadPerShot, WeaponAttachmentData::PerkType::Zoom,
    WeaponAttachmentData::PerkType::FireRate,      WeaponAttachmentData::PerkType::MaxAmmo,
    WeaponAttachmentData::PerkType::ReloadTime,    WeaponAttachmentData::PerkType::AimedSensitivity,
    WeaponAttachmentData::PerkType::Recoil};

std::string NameOf(const WeaponAttachmentData& data) { return data.TranslatedFullName(CurrentTranslationLookup()); }

}  // namespace

void Weapon::SetupAttachments(const WeaponLoadout& weaponLoadout) {
  for (PerkType perk : AllPerks) AssignPerkValue(perk, 1.0f);
  for (int id : weaponLoadout.AttachmentIDs) {
    const WeaponAttachmentData* data = IWeaponCatalogue::Current().GetAttachment(id);
    if (!data) {
      LogError("Null WeaponAttachmentData! ID:" + std::to_string(id) + ". Make sure its added to inventorymanager.");
      // A bad or repeated id costs only itself; the rest of the loadout is still fitted.
      continue;
    }
    if (IsFitted(*data)) {
      LogError("Already has attachment: " + NameOf(*data) + ". Weapon: " + WeaponName());
      continue;
    }
    AddAttachment(data);
  }
  // This has to wait for the whole loop, since a model counts as unwanted only once all the ids
  // have been handled.
  HideUnfittedAttachments();
}

void Weapon::AddAttachment(const WeaponAttachmentData* data) {
  if (!data) return;
  attachments_.push_back(data);
  if (data->Physical()) PlaceAttachmentModel(*data);
  if (data->IsSight()) {
    if (aimAttachment_)
      LogWarning("Aim attachment is being replaced but isn't null! Current: " + std::to_string(aimAttachment_->ID()) +
                 ", New: " + std::to_string(data->ID()));
    // The latest sight wins: with two in a loadout, the second is the one aimed through.
    aimAttachment_ = data;
  }
  // Perks are assigned in fitting order, so where two attachments share a type, the later one is
  // assigned last.
  for (const WeaponAttachmentData::Perk& perk : data->Perks()) AssignPerkValue(perk.Type, perk.PerkValue);
}

void Weapon::PlaceAttachmentModel(const WeaponAttachmentData& data) {
  for (const Handle<WeaponAttachment>& model : instantiatedAttachments_) {
    // A model already on the weapon is shown again instead of being created twice.
    if (model && model->Data && model->Data->ID() == data.ID()) {
      model->ToggleVisible(true);
      return;
    }
  }
  const AttachmentPlacement* placement = nullptr;
  for (const AttachmentPlacement& candidate : AttachmentPlacements) {
    if (!candidate.Attachment) {
      LogWarning("Null attachment placement.");
      continue;
    }
    // The search goes on after a match, so the last placement for an id counts.
    if (candidate.Attachment->ID() == data.ID()) placement = &candidate;
  }
  // Only the model is lacking after this return: the attachment stays recorded, and AddAttachment
  // still assigns its perks.
  if (!placement || !placement->Location) {
    LogError("No attachment placement for attachment " + std::to_string(data.ID()));
    return;
  }
  GameObject* model = Instantiate(data.InstantiationObject(), &placement->Location->transform());
  if (!model) return;
  auto* attachment = model->GetComponent<WeaponAttachment>();
  if (!attachment) attachment = model->AddComponent<WeaponAttachment>();
  // Without this link the model would be neither found for reuse above nor removed by
  // HideUnfittedAttachments.
  attachment->Data = &data;
  // The local transform is reset so that the model sits exactly on its location.
  model->transform().localPosition = Vec3::Zero();
  model->transform().localRotation = Quat::Identity();
  model->transform().localScale = Vec3::One();
  instantiatedAttachments_.push_back(attachment);
}

void Weapon::HideUnfittedAttachments() {
  // Destroyed models are collected and erased after the loop, because erasing inside it would
  // upset the iteration.
  std::vector<WeaponAttachment*> destroyed;
  for (const Handle<WeaponAttachment>& model : instantiatedAttachments_) {
    if (!model) {
      LogWarning("Null instantiated attachment");
      continue;
    }
    // A model without data can't be matched to an attachment and is left as it is.
    if (!model->Data || IsFitted(*model->Data)) continue;
    // Built-in models are only hidden, so PlaceAttachmentModel can show them again; others are
    // created anew from their template when needed.
    if (IsBuiltIn(*model)) {
      model->ToggleVisible(false);
    } else {
      Destroy(&model->gameObject());
      destroyed.push_back(model.Get());
    }
  }
  std::erase_if(instantiatedAttachments_, [&](const Handle<WeaponAttachment>& model) {
    return !model || std::find(destroyed.begin(), destroyed.end(), model.Get()) != destroyed.end();
  });
}

bool Weapon::IsFitted(const WeaponAttachmentData& data) const {
  return std::any_of(attachments_.begin(), attachments_.end(),
                     [&](const WeaponAttachmentData* fitted) { return fitted->ID() == data.ID(); });
}

bool Weapon::IsBuiltIn(const WeaponAttachment& model) const {
  return std::any_of(ExistingAttachments.begin(), ExistingAttachments.end(),
                     [&](const Handle<WeaponAttachment>& builtIn) { return builtIn == &model; });
}

// Null means that no sight is fitted or that the sight has no entry. The result points into
// SightAttachmentDatas, so it must not be kept across changes to that list.
const Weapon::SightAttachmentData* Weapon::GetAimAttachmentData() const {
  if (!aimAttachment_) return nullptr;
  for (std::size_t i = 0; i < SightAttachmentDatas.size(); ++i) {
    const SightAttachmentData& entry = SightAttachmentDatas[i];
    if (!entry.Attachment) {
      LogWarning("Null attachment for sightattachmentdatas index " + std::to_string(i) + "!");
      continue;
    }
    if (entry.Attachment->ID() == aimAttachment_->ID()) return &entry;
  }
  return nullptr;
}

}  // namespace brimhold
