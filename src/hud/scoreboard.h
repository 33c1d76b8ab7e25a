#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hud/match_header.h"
#include "hud/owned_canvas.h"
#include "hud/ui_notification.h"
#include "match/team.h"
#include "platform/engine/registration.h"
#include "platform/net/room_types.h"

namespace brimhold {

// One row of a scoreboard: the player's name, kills, deaths and ping, and the button that
// adds the player as a friend (hidden on the local player's own row).
class ScoreboardEntry {
public:
  ScoreboardEntry(UiWidget& parent, std::size_t index);

  UiWidget* row = nullptr;
  UiText* playerName = nullptr;
  UiText* kills = nullptr;
  UiText* deaths = nullptr;
  UiText* ping = nullptr;
  UiButton* friendsButton = nullptr;
  static constexpr Color addFriendColor{0.15f, 0.6f, 0.2f, 0.95f};
  static constexpr Color addedColor{0.7f, 0.15f, 0.12f, 0.95f};
  static constexpr Color localColor{1, 0.92f, 0.2f, 1};
  Color defaultColor{1, 1, 1, 1};
  std::string info;  // the nickname shown
  bool local = false;

  void Setup(const RoomMember& member);
  void RefreshButton(bool friends);
  void AddFriendButtonPressed();
  void Enable() { row->active = true; }
  void Disable() { row->active = false; }
};

// One list of players: a team's, or everybody's (All).
struct Scoreboard {
  Team team = Team::All;
  UiWidget* Parent = nullptr;
  UiWidget* EntriesParent = nullptr;
  std::vector<std::unique_ptr<ScoreboardEntry>> CreatedEntries;
};

// The in-match scoreboard: one list per team taking part, sorted by kills, refreshed every
// 3 s while shown; the header of the local player's team; the team switch while the mode
// allows it and the player is not alive.
class ScoreboardCanvas : public UINotification {
public:
  static constexpr const char* UpdateScoreboardsName = "UpdateScoreboards";
  static constexpr float RefreshSeconds = 3;
  static constexpr int SortOrder = 20;
  static ScoreboardCanvas* Instance();

  void Show(const std::string& message, std::function<void()> acceptCallback) override;
  using UINotification::Show;
  void Close() override;
  void Refresh();
  void SwitchTeam();

  std::vector<Scoreboard> scoreboards;
  MatchHeader header;
  UiButton* switchButton = nullptr;
  UINotification* MenuNotification = nullptr;
  UIOptionNotification* MenuMiniConfirmation = nullptr;
  UiCanvas* canvas() const { return canvas_.get(); }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { canvas_.Release(); }

private:
  void Build();
  void UpdateBoard(Scoreboard& board);
  void UpdateKey(Team team);

  OwnedCanvas canvas_;
  Registration phaseListener_, teamListener_;
};

// The players of that board's team, most kills first.
std::vector<const RoomMember*> PlayersByKills(Team team);

}  // namespace brimhold
