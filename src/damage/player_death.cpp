/*
 * Turns a death notice into its results and bridges the time before it arrives. PredictDeath lays
 * a remote body down early and starts a repeating check, which ends when Die runs or the stream
 * shows life. Die splits into the local path, with statistics and ragdoll, and the remote path,
 * with the limp body and possible kill credit, then joins again for teardown, HUD and events.
 * hasDied_ keeps a repeated notice from counting twice.
 */
#include <string>

#include "damage/body_part_manager.h"
#include "damage/death_teardown.h"
#include "damage/player_damage_handler.h"
#include "damage/profile_statistics.h"
#include "damage/ragdoll.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/hud_feedback.h"
#include "match/player_extensions.h"
#include "match/player_stats.h"
#include "match/property_keys.h"
#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "platform/log/log.h"
#include "platform/net/net_room.h"
#include "rules/scoring.h"

// A death on one client: the victim's own, announced to everybody; another player's, as
// its notice says or as the local player's own hit foresaw it; and the kill credit.

namespace brimhold::damage {
namespace {

constexpr const char* PredictedDeathCheck = "CheckPredictedDeath";
// Only the difference, so that the two kill events of a headshot add up to PointsPerHeadshot.
constexpr int PointsPerHeadshotBonus = Scoring::PointsPerHeadshot - Scoring::PointsPerKill;

}  // namespace

void PlayerDamageHandler::Die(int killer, bool headshot, int weapon) {
  if (hasDied_) return;
  PlayerStats* stats = Stats();
  const int victim = stats ? stats->PlayerID() : 0;
  if (IsLocalPlayer()) {
    DieAsLocalPlayer(killer);
  } else {
    // The notice settles the prediction. With predicted_ false and health at 0, later stream
    // values no longer reach this copy.
    EndPrediction();
    ragdolled_ = true;
    if (BodyPartManager* hitboxes = hitboxManager.Get()) hitboxes->SetRagdolled(true);
    PlayerDamageHandler* local = LocalPlayer();
    // Every client that gets the notice makes this comparison, and only the killer's adds the
    // kill. A suicide takes the local branch on the victim's client and earns none.
    if (killer == NetRoom::Current().LocalActorNumber() && local) local->AddKill(headshot, *this, weapon);
  }
  // Comes after the branch above because DieAsLocalPlayer still needs this object's position and
  // rotation to place the ragdoll.
  if (auto* teardown = GetComponent<IDeathTeardown>()) teardown->OnDeath();
  // Set before the HUD, the match and the listeners are told, so a call to Die from any of them
  // returns at once.
  hasDied_ = true;
  if (IHudFeedback* hud = IHudFeedback::Current()) hud->AddDeathLine(killer, weapon, victim, headshot);
  if (GameManager* manager = GameManager::Instance()) manager->OnPlayerDeath(victim, killer, headshot, weapon);
  EventHandler::OnPlayerDeathEvent(victim);
}

void PlayerDamageHandler::DieAsLocalPlayer(int killer) {
  if (GameManager* manager = GameManager::Instance()) manager->State = LocalPlayerState::DEAD;
  PlayerExtensions::ProgressIntegerProperty(NetRoom::Current().LocalPlayer(), PropertyKeys::DeathsKey);
  ProfileStatistics::Current().AddStatistic(ProfileStatistics::Deaths, 1);
  if (GameObject* body = Instantiate(ragdollTemplate, transform().position(), transform().rotation())) {
    // Ragdoll::Start hands the killer to the kill camera, so the number has to be stored before
    // Start runs.
    if (auto* ragdoll = body->GetComponent<Ragdoll>()) ragdoll->Setup(killer);
  } else {
    LogError("No ragdoll template " + ragdollTemplate);
  }
  EventHandler::OnLocalPlayerDeathEvent(killer);
}

void PlayerDamageHandler::AddKill(bool headshot, PlayerDamageHandler&, int) {
  EventHandler::OnKillEvent("Killed Enemy", PointsPerKill);
  ProfileStatistics& statistics = ProfileStatistics::Current();
  // The profile counts a headshot under Headshots instead of Kills; the room's kill property below
  // rises by 1 in both cases.
  if (headshot) {
    EventHandler::OnKillEvent("HeatShot Bonus", PointsPerHeadshotBonus);
    statistics.AddStatistic(ProfileStatistics::Headshots, 1);
  } else {
    statistics.AddStatistic(ProfileStatistics::Kills, 1);
  }
  NetRoom& room = NetRoom::Current();
  const RoomMember* self = room.LocalPlayer();
  // Kills and score go into one table, so both are passed to the room in a single update.
  PropertyTable stats;
  stats.Set(std::string(PropertyKeys::KillsKey),
            std::int32_t{PlayerExtensions::GetIntegerProperty(self, PropertyKeys::KillsKey) + 1});
  stats.Set(
      std::string(PropertyKeys::ScoreKey),
      std::int32_t{PlayerExtensions::GetIntegerProperty(self, PropertyKeys::ScoreKey) + Scoring::KillPoints(headshot)});
  room.SetPlayerProperties(stats);
}

// The local player's hit brought this copy to 0: it lies dead here at once, and the
// victim's own notice decides the rest.
void PlayerDamageHandler::PredictDeath() {
  // hasDied_ stays false here: the death is only assumed, and the real notice must still get
  // through Die to give credit and tell the listeners.
  predicted_ = true;
  streamHealth_.reset();
  ragdolled_ = true;
  if (BodyPartManager* hitboxes = hitboxManager.Get()) hitboxes->SetRagdolled(true);
  Invoke(PredictedDeathCheck, PredictedDeathWait, [this] { CheckPredictedDeath(); });
}

// No notice came: a stream that shows the player alive undoes the death; otherwise wait on.
void PlayerDamageHandler::CheckPredictedDeath() {
  if (!predicted_ || hasDied_) return;
  // No value, or one at 0, proves nothing, so the check is set again. If the first check finds
  // none and a health of 40 arrives a second later, the body stands up at the second check, four
  // seconds after the hit.
  if (!streamHealth_ || *streamHealth_ <= 0) {
    Invoke(PredictedDeathCheck, PredictedDeathWait, [this] { CheckPredictedDeath(); });
    return;
  }
  // Copied first, because EndPrediction empties streamHealth_.
  const float alive = *streamHealth_;
  EndPrediction();
  UpdateHealth(alive);
  StandUp();
}

void PlayerDamageHandler::EndPrediction() {
  predicted_ = false;
  streamHealth_.reset();
  // A check left pending could fire during a later prediction, before its own two seconds were
  // over.
  CancelInvoke(PredictedDeathCheck);
}

}  // namespace brimhold::damage
