/*
 * On each Update, checks for a countdown that has reached zero and then replays the room's current
 * scene and mode through ApplyRoundEndResult, keeping the handled start time in the client context
 * rather than in the component.
 */
#include "voting/round_end_vote.h"

#include <optional>
#include <string>

#include "match/game_manager.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/round_timer.h"
#include "platform/context/client_context.h"
#include "voting/round_end_result.h"

namespace brimhold {
namespace {

struct HandledCountdown {
  std::optional<std::int32_t> startTime;
};

}  // namespace

void RoundEndVote::Update() {
  const RoundTimer* timer = RoundTimer::Instance();
  if (!timer || timer->RoundPhase != RoundState::Countdown || timer->TimeLeft > 0) return;
  const std::int32_t start = RoomExtensions::GetInt(PropertyKeys::RoundStartTimeKey, 0);
  auto& handled = ClientContext::Current().Get<HandledCountdown>().startTime;
  if (handled == start) return;
  const Value scene = RoomExtensions::GetProperty(PropertyKeys::SceneNameKey);
  const std::string* name = scene.As<std::string>();
  if (!name) return;
  // Marked only once the scene name was read, so a missing name is tried again on the next Update.
  handled = start;
  ApplyRoundEndResult(GameManager::CurrentGameMode(), *name);
}

}  // namespace brimhold
