/*
 * Hands the mode and scene to the manager and restarts the timer, skipping whichever is absent,
 * before the scene load is requested.
 */
#include "voting/round_end_result.h"

#include "match/game_manager.h"
#include "match/load_manager.h"
#include "match/round_timer.h"

namespace brimhold {

void ApplyRoundEndResult(GameMode mode, const std::string& nextScene) {
  if (GameManager* manager = GameManager::Instance()) manager->SetupNextRound(mode, nextScene);
  if (RoundTimer* timer = RoundTimer::Instance()) timer->StartNewRound();
  LoadManager::LoadNext(nextScene);
}

}  // namespace brimhold
