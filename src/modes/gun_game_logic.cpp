/*
 * Keeps the round's ladder in two room properties, its id and its weapon order, so each client can
 * work out its weapon from the local player's kills. The master client publishes them when the
 * mode is discovered or a round is set up, and clears the id on reset. A kill hands the local
 * player the weapon of the step reached; on a death the master client checks whether the killer
 * has finished and, if so, ends the round.
 */
#include "modes/gun_game_logic.h"

#include "equipment/class_items.h"
#include "equipment/player_weapon_handler.h"
#include "equipment/weapon_equip_type.h"
#include "match/player_extensions.h"
#include "match/room_extensions.h"
#include "match/round_timer.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/net/net_room.h"
#include "rules/scoring.h"
#include "weapons/weapon.h"

namespace brimhold {
namespace {

int LocalKills() {
  return PlayerExtensions::GetIntegerProperty(NetRoom::Current().LocalPlayer(), PropertyKeys::KillsKey);
}

}  // namespace

GunGameLogic::GunGameLogic(const std::vector<GunGameLadderData>& ladders) {
  mode = GameMode::GunGame;
  // An empty ladder has no step to play, so it is left out and GetRandom cannot pick it.
  for (const GunGameLadderData& ladder : ladders)
    if (!ladder.weapons.empty()) loadouts.emplace_back(ladder);
}

GunGameWeapons* GunGameLogic::GetCurrent() {
  const int id = RoomExtensions::GetInt(ListIDProperty, UnassignedListID);
  if (id == UnassignedListID) return nullptr;
  for (GunGameWeapons& ladder : loadouts)
    if (ladder.id == id) return &ladder;
  return nullptr;
}

Weapon* GunGameLogic::GetCurrentWeapon() { return GetWeaponAtKills(LocalKills()); }

Weapon* GunGameLogic::GetWeaponAtKills(int kills) {
  const GunGameWeapons* ladder = GetCurrent();
  return ladder ? ladder->GetWeapon(kills) : nullptr;
}

int GunGameLogic::GetWinKills() {
  const GunGameWeapons* ladder = GetCurrent();
  return ladder ? ladder->WinningKills() : -1;
}

std::vector<WeaponLoadout> GunGameLogic::GetWeaponLoadout() {
  std::vector<WeaponLoadout> loadout;
  if (!GetCurrent())
    LogError("Couldn't get weapons!");
  else if (const Weapon* weapon = GetCurrentWeapon())
    loadout.push_back(weapon->GetRandomWeaponLoadout());
  // Added even when no ladder is published, so the loadout is never empty.
  loadout.push_back(ClassItems::GetWeapon(WeaponEquipType::Knife));
  return loadout;
}

int GunGameLogic::GetSpawnWeapon() {
  const Weapon* weapon = GetCurrentWeapon();
  return weapon ? weapon->WeaponID() : -1;
}

bool GunGameLogic::CanDeploy() {
  const GunGameWeapons* ladder = GetCurrent();
  return ladder && Scoring::StepAhead(LocalKills(), ladder->WinningKills());
}

void GunGameLogic::SetupNextRound() {
  if (NetRoom::Current().IsMasterClient()) MCSetCurrent(GetRandom());
}

void GunGameLogic::OnGameModeDiscovered() {
  FFALogic::OnGameModeDiscovered();
  // A ladder the room already names is kept, because publishing again could change the order in
  // the middle of a climb.
  if (NetRoom::Current().IsMasterClient() && !GetCurrent()) MCSetCurrent(GetRandom());
}

void GunGameLogic::ResetGameMode() {
  FFALogic::ResetGameMode();
  // Clearing the id is enough: the old order may stay in the room, since GetCurrent then returns
  // null and no step is looked up.
  if (NetRoom::Current().IsMasterClient()) RoomExtensions::SetProperty(ListIDProperty, std::int32_t{UnassignedListID});
}

void GunGameLogic::OnPlayerKill(int, bool, int) {
  // The kill that completes the ladder stops here, as there is no further weapon to hand out.
  if (!CanDeploy()) return;
  PlayerWeaponHandler* handler = PlayerWeaponHandler::Instance();
  if (!handler) return;
  const std::vector<WeaponLoadout> next = GetWeaponLoadout();
  handler->SetLoadoutWeapons(&next, true);
}

void GunGameLogic::OnPlayerDeath(int player, int killer, bool headshot, int weapon) {
  FFALogic::OnPlayerDeath(player, killer, headshot, weapon);
  const NetRoom& room = NetRoom::Current();
  if (!room.IsMasterClient()) return;
  const int winKills = GetWinKills();
  if (winKills < 0) return;
  // The killer's kills as this client has seen them so far: see docs/gun-game.md.
  const int kills = PlayerExtensions::GetIntegerProperty(room.FindPlayer(killer), PropertyKeys::KillsKey);
  if (!Scoring::CompletesLadder(kills, winKills)) return;
  LogInfo("The ladder is complete: the round ends");
  if (RoundTimer* timer = RoundTimer::Instance()) timer->EndRound();
}

void GunGameLogic::MCSetCurrent(GunGameWeapons* ladder) {
  if (!ladder) {
    LogError("Current null!");
    return;
  }
  // Called once per publication, because each call may shuffle the ladder again and give a
  // different order.
  const std::vector<int> order = ladder->GetIDList();
  PropertyTable change;
  change.Set(std::string(ListIDProperty), std::int32_t{ladder->id});
  change.Set(std::string(GunsProperty), std::vector<std::int32_t>(order.begin(), order.end()));
  NetRoom::Current().SetRoomProperties(change);
}

// The upper bound is exclusive: three ladders give index 0, 1 or 2. The pointer refers into
// loadouts, so that vector must not be resized while it is in use.
GunGameWeapons* GunGameLogic::GetRandom() {
  if (loadouts.empty()) return nullptr;
  return &loadouts[static_cast<std::size_t>(RandomSource::Current().Range(0, static_cast<int>(loadouts.size())))];
}

}  // namespace brimhold
