/*
 * Lays out three labels in one row and fills them with the current mode, team and room. Build has
 * to run before Fill, since the label pointers are null until then.
 */
#include "hud/match_header.h"

#include <string>

#include "hud/hud_widgets.h"
#include "match/game_manager.h"
#include "platform/encoding/enum_names.h"
#include "platform/encoding/safe_text.h"
#include "platform/net/net_room.h"
#include "util/formatted_labels.h"
#include "util/translation_hook.h"

namespace brimhold {

void MatchHeader::Build(UiWidget& parent, float top) {
  gameModeKey = &Label(parent, "gameModeKey", RectLayout::Pinned({0, 0}, {420, 44}, {30, top}), 28);
  teamKey = &Label(parent, "teamKey", RectLayout::Pinned({0.5f, 0}, {420, 44}, {0, top}), 28, TextAnchor::UpperCenter);
  // The negative offset brings the right-pinned label 30 units inwards, mirroring the mode label
  // on the left.
  roomName = &Label(parent, "roomName", RectLayout::Pinned({1, 0}, {420, 44}, {-30, top}), 28, TextAnchor::UpperRight);
}

void MatchHeader::Fill(Team team) const {
  GameManager* manager = GameManager::Instance();
  // Without a game manager the formatter gets an empty mode name, so the label is still written.
  gameModeKey->SetText(utility::GetFormattedGameMode(manager ? manager->GetGameModeName() : std::string()));
  teamKey->SetText(utility::GetFormattedTeam(utility::Translate(GetDescription(team))));
  const CurrentRoom* room = NetRoom::Current().Room();
  roomName->SetText(utility::GetFormattedRoomName(PlayerText(room ? room->Name : std::string())));
}

}  // namespace brimhold
