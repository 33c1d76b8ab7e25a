#include "bots/bot_skill.h"

namespace brimhold {
namespace {

constexpr BotSkillFigures Figures[] = {
    // reaction, view, sight, hearing, first error, closing, wobble
    {0.8f, 90, 60, 25, 14, 1.2f, 2.2f},    // easy
    {0.45f, 110, 90, 40, 9, 2.5f, 1.0f},   // normal
    {0.22f, 130, 140, 60, 6, 5.0f, 0.5f},  // hard
};

}  // namespace

const BotSkillFigures& FiguresOf(BotSkill skill) { return Figures[static_cast<int>(skill)]; }

std::optional<BotSkill> ParseBotSkill(std::string_view text) {
  for (int i = 0; i < 3; ++i)
    if (EnumNames<BotSkill>::names[static_cast<std::size_t>(i)] == text) return static_cast<BotSkill>(i);
  return std::nullopt;
}

}  // namespace brimhold
