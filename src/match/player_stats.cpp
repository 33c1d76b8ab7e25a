/*
 * Keeps each client's list of player records, keyed by actor number, plus a separate handle to the
 * local player's record. Register adds a record and replaces an older one for the same actor;
 * OnDisable takes it out again. The static lookups read the same registry, and their handles can
 * be empty once an object is gone.
 */
#include "match/player_stats.h"

#include "match/local_actor.h"
#include "platform/context/client_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/log/log.h"
#include "platform/net/net_room.h"
#include "util/text_sanitiser.h"

namespace brimhold {
namespace {

// Holds handles rather than owning the records; the scene objects own their components.
struct PlayerRegistry {
  std::map<int, Handle<PlayerStats>> players;
  Handle<PlayerStats> local;
};

// One registry per client context, so clients sharing a process do not see each other's records.
PlayerRegistry& Registry() { return ClientContext::Current().Get<PlayerRegistry>(); }

}  // namespace

bool PlayerStats::IsLocal() const { return actorNumber == LocalActor::Number(); }

const RoomMember* PlayerStats::Owner() const { return NetRoom::Current().FindPlayer(actorNumber); }

void PlayerStats::Register(int actor, bool mine, Team spawnTeam) {
  PlayerRegistry& registry = Registry();
  const auto found = registry.players.find(actor);
  // The `old != this` test lets a record register again without destroying its own object.
  if (PlayerStats* old = found != registry.players.end() ? found->second.Get() : nullptr; old && old != this) {
    const RoomMember* member = NetRoom::Current().FindPlayer(actor);
    LogWarning("Already has player object! Player: " + (member ? member->NickName : std::to_string(actor)));
    LogWarning("Old GO", old->gameObject().name);
    // Erased before Destroy, while `found` is certainly valid: the old record's OnDisable may
    // erase the same entry.
    registry.players.erase(found);
    Destroy(&old->gameObject());
  }
  actorNumber = actor;
  team = spawnTeam;
  BulletsInWeapon = StartBulletsInWeapon;
  SpareAmmo = StartSpareAmmo;
  registry.players[actor] = this;
  if (mine) registry.local = this;
  const RoomMember* owner = Owner();
  // An owner no longer in the room leaves the object's name unchanged.
  if (owner) gameObject().name = SanitizeText(owner->NickName);
  gameObject().tag = mine ? LocalTag : RemoteTag;
}

void PlayerStats::SetAmmo(int bulletsLeft, int totalBullets) {
  BulletsInWeapon = bulletsLeft;
  SpareAmmo = totalBullets;
}

PlayerStats* PlayerStats::LocalPlayer() { return Registry().local.Get(); }

const std::map<int, Handle<PlayerStats>>& PlayerStats::Instances() { return Registry().players; }

const std::map<int, Handle<PlayerStats>>& PlayerStats::GetAllLivingPlayers() {
  // This changes the map that Instances() returns, so do not call it while iterating over that
  // map.
  std::erase_if(Registry().players, [](const auto& entry) {
    const PlayerStats* stats = entry.second.Get();
    return !stats || stats->gameObject().IsBeingDestroyed();
  });
  return Registry().players;
}

std::vector<PlayerStats*> PlayerStats::GetAllPlayerObjects() {
  // The list is a snapshot of raw pointers: it stays iterable when the registry changes, but must
  // not outlive the objects.
  std::vector<PlayerStats*> records;
  for (const auto& [actor, stats] : GetAllLivingPlayers()) records.push_back(stats.Get());
  return records;
}

PlayerStats* PlayerStats::Find(int actor) {
  const auto& players = Registry().players;
  const auto found = players.find(actor);
  // Null means either no entry or an entry whose object is gone.
  return found == players.end() ? nullptr : found->second.Get();
}

PlayerStats* PlayerStats::GetInstance(const GameObject* node) {
  return node ? node->GetComponent<PlayerStats>() : nullptr;
}

// Only this record's own entry goes: a newer object of the same player keeps its entry.
void PlayerStats::OnDisable() {
  PlayerRegistry& registry = Registry();
  const auto found = registry.players.find(actorNumber);
  if (found != registry.players.end() && found->second.Get() == this) registry.players.erase(found);
  // Compared by record, so an old object going away late does not clear a newer local record.
  if (registry.local.Get() == this) registry.local = nullptr;
}

}  // namespace brimhold
