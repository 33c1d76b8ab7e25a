/*
 * Gives tests a temporary folder and a set of small JSON documents to fill it with. The folder
 * exists from construction to destruction, and Write puts text or a document into it in between.
 * The documents refer to one another by id: weapon slots name attachments, while the inventory and
 * the ladders name weapons. An id changed in one place must therefore be changed in the others,
 * and the loader tests also rely on the order of the entries and on exact values.
 */
#include "content/catalogue_files.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

namespace brimhold::test_files {

CatalogueFolder::CatalogueFolder() {
  // The counter separates folders within a process and the process id separates test programs
  // running side by side. The second folder of process 812 ends in 812-1.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("brimhold-catalogue-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

CatalogueFolder::~CatalogueFolder() {
  // With an error code the removal reports failure without throwing. An exception leaving a
  // destructor would end the whole test program, so a leftover folder is accepted instead.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void CatalogueFolder::Write(const std::string& file, const std::string& text) const {
  // Truncation lets a test replace a file it has already written, and binary mode keeps the bytes
  // as given. The stream is a temporary, so the file is complete and closed when this returns.
  std::ofstream(path_ / file, std::ios::binary | std::ios::trunc) << text;
}

void CatalogueFolder::Write(const std::string& file, const nlohmann::json& document) const {
  Write(file, document.dump(2));
}

// Uses forward slashes whatever the platform, and must match the start of the loader's error
// messages character for character.
std::string CatalogueFolder::Prefix(const std::string& file) const { return (path_ / file).generic_string() + ": "; }

// Tests pick weapons by position, so ids 1 to 4 must stay at indexes 0 to 3. The shotgun needs
// usesClips set to false, because loading shells singly cannot be combined with magazines.
nlohmann::json SmallWeapons() {
  return nlohmann::json::parse(R"({"weapons": [
    {"id": 1, "name": "Test Rifle", "type": "Gun", "kind": "Gun", "cost": 1000,
     "damage": 25, "fireRate": 0.1, "impactForce": 15, "penetrationMultiplier": 1,
     "projectileSpeed": 700,
     "magazine": {"bulletsPerClip": 30, "startingClips": 4, "reloadTime": 2.5},
     "spread": {"hipBaseSpread": 0.1, "hipMaxSpread": 1.5, "hipSpreadPerShot": 0.3,
                "aimedAccuracyDivisor": 2.5, "runAccuracyMultiplier": 2},
     "aim": {"fovAimed": 50},
     "gun": {"fireMode": "Auto"},
     "attachmentSlots": [{"type": "Sight", "options": [1, 2], "default": 1}],
     "builtInAttachments": [1]},
    {"id": 2, "name": "Test Knife", "type": "Knife", "kind": "Knife",
     "damage": 60, "fireRate": 0.6, "impactForce": 5, "penetrationMultiplier": 2,
     "projectileSpeed": 25, "maxRange": 2.5},
    {"id": 3, "name": "Test Grenade", "type": "Launcher", "kind": "Launcher",
     "damage": 120, "fireRate": 1, "impactForce": 30, "penetrationMultiplier": 0,
     "projectileSpeed": 18,
     "magazine": {"bulletsPerClip": 1, "startingClips": 2, "reloadTime": 1,
                  "chamberRound": false},
     "spread": {"hipBaseSpread": 0, "hipMaxSpread": 0.1, "hipSpreadPerShot": 0,
                "aimedAccuracyDivisor": 1, "runAccuracyMultiplier": 1},
     "aim": {"fovAimed": 55},
     "launcher": {"onHit": false, "timer": 3}},
    {"id": 4, "name": "Test Shotgun", "type": "Gun", "kind": "Shotgun",
     "damage": 12, "fireRate": 0.8, "impactForce": 12, "penetrationMultiplier": 0.5,
     "projectileSpeed": 400,
     "magazine": {"bulletsPerClip": 6, "startingClips": 5, "reloadTime": 1,
                  "singleReload": true, "usesClips": false},
     "spread": {"hipBaseSpread": 1, "hipMaxSpread": 3, "hipSpreadPerShot": 1,
                "aimedAccuracyDivisor": 1.5, "runAccuracyMultiplier": 1.4},
     "aim": {"fovAimed": 52},
     "gun": {"fireMode": "Semi"},
     "shotgun": {"shotsPerShell": 8}}
  ]})");
}

// Sight 1 is kept out of the store, which is what allows it to be a slot's default. Muzzle 3 is
// offered by no weapon and serves tests that need an attachment of the wrong type.
nlohmann::json SmallAttachments() {
  return nlohmann::json::parse(R"({"attachments": [
    {"id": 1, "type": "Sight", "fullName": "Iron Sights", "nameTranslationKey": "att-iron",
     "description": "Built in.", "descTranslationKey": "att-iron-desc", "showInStore": false},
    {"id": 2, "type": "Sight", "fullName": "Red Dot", "nameTranslationKey": "att-dot",
     "description": "A dot.", "descTranslationKey": "att-dot-desc", "cost": 1200,
     "shopVisual": "shop-att-dot", "instantiationObject": "att-dot",
     "aimSensitivityMultiplier": [0.9, 0.9], "perks": [{"type": "Zoom", "value": 0.9}]},
    {"id": 3, "type": "Muzzle", "fullName": "Brake", "nameTranslationKey": "att-brake",
     "description": "Less kick.", "descTranslationKey": "att-brake-desc",
     "shopVisual": "shop-att-brake", "useMuzzleFlash": true,
     "perks": [{"type": "Recoil", "value": 0.7}]}
  ]})");
}

nlohmann::json SmallAmmunition() {
  return nlohmann::json::parse(R"({"ammunition": [
    {"id": 0, "name": "Standard", "damageMultiplier": 1, "maxPenetration": 1},
    {"id": 1, "name": "Piercing", "damageMultiplier": 0.9, "maxPenetration": 2, "cost": 4000,
     "visual": "shop-ammo-piercing"}
  ]})");
}

// The engineer list runs 4, 1 on purpose of order: sorting on load would show up as 1, 4. Weapon 2
// appears under knives alone, since the other lists refuse a knife.
nlohmann::json SmallInventory() {
  return nlohmann::json::parse(R"({
    "assaultWeapons": [1], "engineerWeapons": [4, 1], "supportWeapons": [1],
    "reconWeapons": [1], "secondaryWeapons": [1], "knives": [2], "specialWeapons": [3],
    "defaultAttachments": [1]
  })");
}

// The first ladder leaves shuffle out and so shows the default, which is true; the second turns it
// off.
nlohmann::json SmallLadders() {
  return nlohmann::json::parse(R"({
    "ladders": [{"id": 0, "weapons": [1, 4, 3]}, {"id": 1, "shuffle": false, "weapons": [4, 1]}]
  })");
}

}  // namespace brimhold::test_files
