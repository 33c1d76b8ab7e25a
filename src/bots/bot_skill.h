#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

enum class BotSkill : int { Easy = 0, Normal = 1, Hard = 2 };

template <> struct EnumNames<BotSkill> {
  static constexpr std::array<std::string_view, 3> names{"easy", "normal", "hard"};
};

// What a skill level changes, and nothing else: how a bot perceives and how it aims.
struct BotSkillFigures {
  float reactionSeconds;       // from first sight or sound to the first shot
  float fieldOfViewDegrees;    // the whole cone the bot sees, across
  float sightMetres;           // how far it notices a player in view
  float hearingMetres;         // how far it hears a shot
  float firstAimErrorDegrees;  // how far off its aim starts on a new target
  float aimClosingPerSecond;   // the share of the error taken off per second of tracking
  float aimWobbleDegrees;      // the shake that stays once the aim has closed in
};

const BotSkillFigures& FiguresOf(BotSkill skill);

// "easy", "normal" or "hard"; nullopt for anything else.
std::optional<BotSkill> ParseBotSkill(std::string_view text);

}  // namespace brimhold
