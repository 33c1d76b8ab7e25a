/*
 * Collects the kill-camera panel's figures: health from the damage component, kills and deaths
 * from the owner's network properties, ammunition from PlayerStats.
 */
#include "hud/kill_cam_stats.h"

#include "damage/kill_cam.h"
#include "damage/player_damage_handler.h"
#include "match/player_extensions.h"
#include "match/player_stats.h"
#include "match/property_keys.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"

namespace brimhold {

std::optional<KillCamStats> KillCamStatsOf(int actor) {
  const PlayerStats* stats = PlayerStats::Find(actor);
  if (!stats) return std::nullopt;
  KillCamStats figures;
  figures.name = stats->gameObject().name;
  const auto* health = stats->gameObject().GetComponent<damage::PlayerDamageHandler>();
  // The fraction is cut off, not rounded: 99.7 shows as 99. A body without a damage handler shows
  // 0.
  figures.health = health ? static_cast<int>(health->Health()) : 0;
  figures.kills = PlayerExtensions::GetIntegerProperty(stats->Owner(), PropertyKeys::KillsKey);
  figures.deaths = PlayerExtensions::GetIntegerProperty(stats->Owner(), PropertyKeys::DeathsKey);
  figures.roundsInGun = stats->BulletsInWeapon;
  figures.spareRounds = stats->SpareAmmo;
  return figures;
}

int KillCamWatchedActor() {
  // Searches for the camera on each call, so callers should space their calls out, as FPCanvas
  // does.
  const KillCam* camera = FindObjectOfType<KillCam>();
  return camera ? camera->WatchedActor() : 0;
}

}  // namespace brimhold
