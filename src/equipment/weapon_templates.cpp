/*
 * Turns catalogue definitions into game objects. RegisterCatalogueTemplates stores a builder under
 * a name for each weapon, remote model and physical attachment; the builder runs when that name is
 * instantiated, looks the definition up by id and adds components and child objects to the root it
 * is given. BuildWeapon assembles the first-person weapon and BuildNetworkWeapon the remote one,
 * both choosing their component by weapon type. BuildInventory runs the same two functions over
 * the whole catalogue, so its copies match the instantiated ones.
 */
#include "equipment/weapon_templates.h"

#include <string>

#include "equipment/inventory_manager.h"
#include "equipment/item_instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "rules/weapon_type.h"
#include "weapons/grenade_animation.h"
#include "weapons/knife.h"
#include "weapons/launcher.h"
#include "weapons/projectile_templates.h"
#include "weapons/shotgun.h"
#include "weapons/sight_attachment.h"
#include "weapons/single_reload_animation.h"
#include "weapons/sniper_scope.h"
#include "weapons/weapon.h"

namespace brimhold {
namespace {

// Where the model sits in the first-person view: at the hip, aimed down the
// centre line, and lowered and turned while running.
constexpr Vec3 HipPose{0.12f, -0.14f, 0.3f};
// With x at 0 the weapon lies on the centre line; the hip pose is 0.12 to the side of it.
constexpr Vec3 AimPose{0.0f, -0.09f, 0.22f};
constexpr Vec3 RunPose{0.08f, -0.2f, 0.22f};
constexpr Vec3 RunTurn{12.0f, -35.0f, 8.0f};
// The muzzle of a remote model, ahead of the grip.
constexpr Vec3 RemoteMuzzle{0, 0.05f, 0.6f};

}  // namespace

std::string FireSoundOf(const WeaponTemplateData& data) {
  switch (data.Type) {
    case WeaponType::Shotgun:
      return "gunshot-shotgun";
    case WeaponType::Pistol:
      return "gunshot-pistol";
    case WeaponType::Knife:
      return "gunshot-knife";
    case WeaponType::Launcher:
      return "gunshot-launcher";
    case WeaponType::Gun:
      // Leaves the switch for the gun sound below, which a type outside the listed cases gets too.
      break;
  }
  return "gunshot-gun";
}

namespace {

// The weapon keeps its own copy of the authored data as well as the poses.
void ApplyAuthoredValues(Weapon& weapon, const WeaponTemplateData& data) {
  weapon.Authored = data;
  weapon.FireSound = FireSoundOf(data);
  weapon.DefaultPosition = HipPose;
  weapon.AimedPosition = AimPose;
  weapon.RunPosition = RunPose;
  weapon.RunRotation = RunTurn;
}

// Resolves the slots' attachment ids to catalogue entries. The weapon stores pointers to these, so
// the catalogue must outlive it. An id the catalogue lacks is left out: options 3, 4 and 5 with 4
// unknown give a slot of two. A slot with no default, or an unknown one, has a null Default.
void AddSlots(Weapon& weapon, const WeaponTemplateData& data) {
  for (const AttachmentTypeIds& slot : data.AllAttachments) {
    Weapon::AttachmentTypeData typeData{slot.Type, {}, nullptr};
    for (int id : slot.Options)
      if (const WeaponAttachmentData* option = InventoryManager::GetAttachment(id)) typeData.Options.push_back(option);
    if (slot.Default) typeData.Default = InventoryManager::GetAttachment(*slot.Default);
    weapon.AllAttachments.push_back(std::move(typeData));
  }
}

bool IsBuiltIn(const WeaponTemplateData& data, int attachmentId) {
  for (int id : data.ExistingAttachments)
    if (id == attachmentId) return true;
  return false;
}

// Built-in attachments get a model straight away; optional ones get only an empty object marking
// where their model goes. Reads the slots from the weapon, not from the authored data, so AddSlots
// must have run before.
void AddAttachmentModels(Weapon& weapon, GameObject& root, const WeaponTemplateData& data) {
  for (int id : data.ExistingAttachments) {
    const WeaponAttachmentData* attachment = InventoryManager::GetAttachment(id);
    if (!attachment) continue;
    GameObject* model = GameObject::Create(attachment->fullName, &root.transform());
    auto* component = model->AddComponent<WeaponAttachment>();
    component->Data = attachment;
    weapon.ExistingAttachments.push_back(component);
  }
  for (const Weapon::AttachmentTypeData& slot : weapon.AllAttachments) {
    for (const WeaponAttachmentData* option : slot.Options) {
      // An option without a model needs no place, and a built-in one already has its model from
      // the loop above.
      if (!option->Physical() || IsBuiltIn(data, option->ID())) continue;
      GameObject* location = GameObject::Create("Placement " + option->fullName, &root.transform());
      weapon.AttachmentPlacements.push_back({option, location});
    }
  }
}

// Sights need their own component type; everything else takes the base one. Data points into the
// catalogue entry and is not a copy.
void BuildAttachmentModel(GameObject& root, const WeaponAttachmentData& data) {
  WeaponAttachment* attachment =
      data.IsSight() ? root.AddComponent<SightAttachment>() : root.AddComponent<WeaponAttachment>();
  attachment->Data = &data;
}

// The component of the weapon's kind; a gun gets its muzzle flash model.
Weapon* AddWeaponComponent(GameObject& root, WeaponType type) {
  // The cases return directly, so the plain Weapon at the end serves only a type outside them.
  // Shotgun is handled as a Gun here, which is why both get the flash object.
  switch (type) {
    case WeaponType::Knife:
      return root.AddComponent<Knife>();
    case WeaponType::Gun:
    case WeaponType::Pistol:
    case WeaponType::Shotgun: {
      Gun* gun = type == WeaponType::Shotgun ? root.AddComponent<Shotgun>() : root.AddComponent<Gun>();
      gun->MuzzleFlash = GameObject::Create("MuzzleFlash", &root.transform());
      return gun;
    }
    case WeaponType::Launcher:
      return root.AddComponent<Launcher>();
  }
  return root.AddComponent<Weapon>();
}

// Guns flash and send a bullet, launchers throw a grenade, knives only sound.
NetworkWeapon* AddNetworkWeaponComponent(GameObject& root, WeaponType type) {
  switch (type) {
    case WeaponType::Gun:
    case WeaponType::Pistol:
    case WeaponType::Shotgun: {
      auto* gun = root.AddComponent<NetworkGun>();
      gun->muzzleFlash = GameObject::Create("MuzzleFlash", &root.transform());
      gun->firePoint = GameObject::Create("FirePoint", &root.transform());
      // Relative to the model's root, so the point moves and turns with the remote weapon.
      gun->firePoint->transform().localPosition = RemoteMuzzle;
      return gun;
    }
    case WeaponType::Launcher: {
      auto* launcher = root.AddComponent<NetworkLauncher>();
      launcher->FirePoint = GameObject::Create("FirePoint", &root.transform());
      launcher->FirePoint->transform().localPosition = RemoteMuzzle;
      return launcher;
    }
    // A knife has no muzzle, so it takes the plain component below, without flash or fire point.
    case WeaponType::Knife:
      break;
  }
  return root.AddComponent<NetworkWeapon>();
}

void BuildNetworkWeapon(GameObject& root, const WeaponData& data) {
  // The definition is handed over last, when the flash and fire point objects are already in
  // place.
  AddNetworkWeaponComponent(root, data.Weapon().Type)->UpdateWeapon(&data);
}

// The templates and remote models live under an inactive holder, so they never
// wake: they are read (menus, loadouts) and copied, never played.
void BuildInventory(GameObject& root) {
  GameObject* holder = GameObject::Create("Templates", &root.transform());
  // Must come before the first child is made: components added under an active holder could wake.
  holder->SetActive(false);
  auto* inventory = root.AddComponent<InventoryManager>();
  // Each weapon id yields one entry in AllGuns and one in NetworkWeapons, pushed in the same pass,
  // so equal positions in the two lists belong to the same weapon.
  for (const auto& [id, data] : InventoryManager::AllWeaponData()) {
    GameObject* weapon = GameObject::Create(WeaponTemplateName(id), &holder->transform());
    BuildWeapon(*weapon, data);
    inventory->AllGuns.push_back(weapon->GetComponent<Weapon>());
    GameObject* model = GameObject::Create(NetworkWeaponTemplateName(id), &holder->transform());
    BuildNetworkWeapon(*model, data);
    inventory->NetworkWeapons.push_back(model->GetComponent<NetworkWeapon>());
  }
}

// One round at a time, thrown or launched, or a gun's clip.
void AddAnimationDriver(GameObject& object, const WeaponTemplateData& authored) {
  // Single reload is tested first and wins over the type: a launcher loaded round by round gets
  // SingleReloadAnimation, and only other launchers get GrenadeAnimation. Knives fall through to
  // GunAnimation.
  if (authored.magazine.singleReload)
    object.AddComponent<SingleReloadAnimation>();
  else if (authored.Type == WeaponType::Launcher)
    object.AddComponent<GrenadeAnimation>();
  else
    object.AddComponent<GunAnimation>();
}

// Templates look their definition up when they are built, so they follow the
// catalogue installed at that moment.
template <class Data, class Build>
Templates::TemplateBuilder FromCatalogue(const Data* (*lookup)(int), int id, Build build) {
  // Captures the id rather than the definition, so no pointer into an earlier catalogue is kept.
  return [lookup, id, build](GameObject& root) {
    // An id that is no longer in the catalogue leaves the root without components, which is why a
    // caller has to check for the component it expects.
    if (const Data* data = lookup(id)) build(root, *data);
  };
}

}  // namespace

std::string WeaponTemplateName(int weaponId) { return "weapon-" + std::to_string(weaponId); }

std::string NetworkWeaponTemplateName(int weaponId) { return "network-weapon-" + std::to_string(weaponId); }

// The order matters in two places: the component comes first because the later steps fill it, and
// AddSlots comes before AddAttachmentModels, which walks the slots. The animation driver sits on a
// child, so it can move apart from the root, whose position is the hip pose.
void BuildWeapon(GameObject& root, const WeaponData& data) {
  const WeaponTemplateData& authored = data.Weapon();
  Weapon* weapon = AddWeaponComponent(root, authored.Type);
  ApplyAuthoredValues(*weapon, authored);
  root.transform().localPosition = HipPose;
  AddAnimationDriver(*GameObject::Create("Animation", &root.transform()), authored);
  weapon->FirePoint = GameObject::Create("FirePoint", &root.transform());
  AddSlots(*weapon, authored);
  AddAttachmentModels(*weapon, root, authored);
  // Only the overlay's template name is stored here; the overlay itself is not created with the
  // weapon.
  if (authored.aim.scoped) root.AddComponent<SniperScope>()->scopeUIImage = SniperScope::OverlayTemplateName;
}

// Registers names and builders only; no weapon is built here. The catalogue must be installed
// before the call, because its ids decide which names exist. A weapon with id 7 becomes "weapon-7"
// and "network-weapon-7".
void RegisterCatalogueTemplates() {
  Templates& templates = Templates::Current();
  for (const auto& [id, data] : InventoryManager::AllWeaponData()) {
    templates.Register(WeaponTemplateName(id), FromCatalogue(&InventoryManager::GetWeaponDataByID, id, BuildWeapon));
    templates.Register(NetworkWeaponTemplateName(id),
                       FromCatalogue(&InventoryManager::GetWeaponDataByID, id, BuildNetworkWeapon));
  }
  for (const auto& [id, data] : InventoryManager::AllAttachments()) {
    // Attachments without a model have nothing to instantiate, so they get no name.
    if (!data.Physical()) continue;
    templates.Register(data.InstantiationObject(),
                       FromCatalogue(&InventoryManager::GetAttachment, id, BuildAttachmentModel));
  }
  templates.Register(InventoryTemplateName, BuildInventory);
  // The empty builder makes the name valid while adding nothing to the object.
  templates.Register(SniperScope::OverlayTemplateName, [](GameObject&) {});
  RegisterProjectileTemplates();
  RegisterKitTemplates();
}

}  // namespace brimhold
