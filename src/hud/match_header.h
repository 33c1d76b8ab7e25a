#pragma once

#include "match/team.h"
#include "platform/ui/ui_text.h"

namespace brimhold {

// The header texts of the match screens for a team: mode, team and room.
struct MatchHeader {
  UiText* gameModeKey = nullptr;
  UiText* teamKey = nullptr;
  UiText* roomName = nullptr;

  void Build(UiWidget& parent, float top);
  void Fill(Team team) const;
};

}  // namespace brimhold
