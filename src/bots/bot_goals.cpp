/*
 * Picks where a bot walks next and how long it stays. Capture the flag tries its flag goals first
 * and falls through to the general choice when no position is known. That choice prefers a heard
 * shot, then a random spawn point, then the centre of the play area.
 */
#include "bots/bot_goals.h"

#include "bots/bot_flags.h"
#include "platform/math/random.h"
#include "rules/map_data.h"

namespace brimhold {
namespace {

constexpr float ShortestHold = 2, LongestHold = 6;
constexpr float DefenderHold = 8;

Team OtherTeam(Team team) { return team == Team::RGF ? Team::Marines : Team::RGF; }

std::optional<Vec3> BaseOf(const MapData& map, Team team) {
  const MapFlagBase* base = map.FlagBaseOf(ToString(team));
  if (!base) return std::nullopt;
  return base->position;
}

// A live flag position wins; the base on the map stands in when it is unknown.
std::optional<Vec3> FlagOf(const MapData& map, const IBotFlags* flags, Team team) {
  if (flags)
    if (const std::optional<Vec3> at = flags->FlagPosition(team)) return at;
  return BaseOf(map, team);
}

std::optional<BotGoal> FlagGoal(const MapData& map, const BotGoalInputs& in) {
  // Any team other than Marines, Team::All included, plays as RGF here.
  const Team own = in.team == Team::Marines ? Team::Marines : Team::RGF;
  const Team other = OtherTeam(own);
  if (in.flags && in.flags->LocalPlayerCarriesFlag()) {
    if (const auto home = BaseOf(map, own)) return BotGoal{*home};
  }
  // With the own flag away, actors 3 and 4 go after it while 5 attacks; with it home, only 3
  // stays.
  const bool defends = in.actor % 3 == 0;  // a third of each team stays home
  // Half the side goes after its own flag when it is away, the defenders among them.
  if (in.flags && !in.flags->FlagAtBase(own) && (defends || in.actor % 2 == 0)) {
    if (const auto taken = FlagOf(map, in.flags, own)) return BotGoal{*taken};
  }
  if (defends) {
    if (const auto home = BaseOf(map, own)) return BotGoal{*home, DefenderHold};
  }
  if (const auto target = FlagOf(map, in.flags, other)) return BotGoal{*target};
  return std::nullopt;
}

}  // namespace

BotGoal ChooseGoal(const MapData& map, const BotGoalInputs& inputs, RandomSource& random) {
  if (inputs.mode == GameMode::CTF)
    if (const auto goal = FlagGoal(map, inputs)) return *goal;
  // Drawn before the heard check, so a heard shot still uses up a number from the bot's seeded
  // sequence.
  const float hold = inputs.mode == GameMode::GunGame ? 0 : random.Range(ShortestHold, LongestHold);
  if (inputs.heard) return {*inputs.heard, 0};
  if (map.spawnPoints.empty()) return {map.playArea.center, hold};
  const int pick = random.Range(0, static_cast<int>(map.spawnPoints.size()));
  return {map.spawnPoints[static_cast<std::size_t>(pick)], hold};
}

}  // namespace brimhold
