/*
 * Builds three lists once, one for all players and one for each team, then shows those the game
 * mode uses and fills them from the room's members. Show opens the screen, refreshes it and starts
 * a repeating timer; Close stops the timer. A refresh sorts the players by kills and writes them
 * by rank into row objects that are kept and reused, so a row belongs to a place in the list and
 * not to a player. The team switch answers with a refusal message or a yes/no panel laid over the
 * board.
 */
#include "hud/scoreboard.h"

#include <algorithm>

#include "hud/hud_widgets.h"
#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/player_extensions.h"
#include "match/player_team.h"
#include "match/property_keys.h"
#include "match/round_timer.h"
#include "match/scene_instance.h"
#include "match/team_helper.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/ui_stack.h"
#include "profile/player_save_handler.h"
#include "util/text_sanitiser.h"
#include "util/translation_hook.h"

namespace brimhold {
namespace {

constexpr float kRowHeight = 48;
// Columns of a row and of the titles: where each starts and its width. The add-friend
// button takes the last 160 units of a team's 860-unit board, clear of the ping.
constexpr float NameX = 16, NameWidth = 320;
constexpr float KillsX = 350, DeathsX = 450, PingX = 550, NumberWidth = 90;

UiText& Cell(UiWidget& row, const char* name, float x, float width, TextAnchor anchor) {
  return Label(row, name, RectLayout::Pinned({0, 0.5f}, {width, kRowHeight}, {x, 0}), 28, anchor);
}

// A panel with a yes/no or a message, over the scoreboard.
template <class P> P* SmallPanel(GameObject& owner, UiWidget& parent, const char* name) {
  auto* panel = owner.AddComponent<P>();
  UiImage& box = Panel(parent, name, RectLayout::Pinned({0.5f, 0.5f}, {640, 260}), Color{0.12f, 0.13f, 0.16f, 0.98f});
  panel->activeCheckGO = &box;
  panel->notificationMessage =
      &Label(box, "Message", RectLayout::Pinned({0.5f, 0}, {600, 120}, {0, 24}), 30, TextAnchor::UpperCenter);
  // The panel's type picks the branch at compile time: a type with a confirmButton gets two
  // buttons, another gets one that becomes its notificationButton.
  if constexpr (requires { panel->confirmButton; }) {
    panel->confirmButton =
        &HudButton(box, "Confirm", RectLayout::Pinned({0.5f, 1}, {200, 70}, {-120, -24}), UiIcon::Check);
    panel->denyButton = &HudButton(box, "Deny", RectLayout::Pinned({0.5f, 1}, {200, 70}, {120, -24}), UiIcon::Cross);
  } else {
    panel->notificationButton =
        &HudButton(box, "Ok", RectLayout::Pinned({0.5f, 1}, {200, 70}, {0, -24}), UiIcon::Check);
  }
  panel->Close();
  return panel;
}

}  // namespace

std::vector<const RoomMember*> PlayersByKills(Team team) {
  std::vector<const RoomMember*> players = TeamHelper::GetPlayers(team);
  // The stable sort keeps players with equal kills in the order GetPlayers gave: A 5, B 7, C 5
  // becomes B, A, C, so the sorting itself does not make ties swap places at a refresh.
  std::stable_sort(players.begin(), players.end(), [](const RoomMember* a, const RoomMember* b) {
    return PlayerExtensions::GetIntegerProperty(a, PropertyKeys::KillsKey) >
           PlayerExtensions::GetIntegerProperty(b, PropertyKeys::KillsKey);
  });
  return players;
}

ScoreboardEntry::ScoreboardEntry(UiWidget& parent, std::size_t index) {
  auto& image = parent.Add<UiImage>("Row " + std::to_string(index), Color{1, 1, 1, index % 2 ? 0.04f : 0.09f});
  image.layout.size = {0, kRowHeight};
  image.blocksTouches = false;
  row = &image;
  playerName = &Cell(*row, "playerName", NameX, NameWidth, TextAnchor::MiddleLeft);
  kills = &Cell(*row, "kills", KillsX, NumberWidth, TextAnchor::MiddleRight);
  deaths = &Cell(*row, "deaths", DeathsX, NumberWidth, TextAnchor::MiddleRight);
  ping = &Cell(*row, "ping", PingX, NumberWidth, TextAnchor::MiddleRight);
  // On an 860-wide board the button runs from 702 to 852, while the ping column ends at 640; on
  // the 1000-wide board for all players it starts at 842.
  friendsButton = &ScreenButton(*row, "friendsButton", RectLayout::Pinned({1, 0.5f}, {150, 40}, {-8, 0}), {});
  friendsButton->label().settings.size = 22;
  // Capturing this needs an entry that stays at its address, which the boards provide by holding
  // entries through unique_ptr: a growing vector moves only the pointers.
  friendsButton->onClick = [this] { AddFriendButtonPressed(); };
  // Kept so that a row once used for the local player can go back to its normal colour.
  defaultColor = playerName->settings.color;
}

void ScoreboardEntry::Setup(const RoomMember& member) {
  // The nickname is kept as the room gives it for the friend list; only the displayed text goes
  // through CleanText.
  info = member.NickName;
  local = member.IsLocal;
  playerName->SetPlayerText(CleanText(member.NickName));
  kills->SetText(std::to_string(PlayerExtensions::GetIntegerProperty(&member, PropertyKeys::KillsKey)));
  deaths->SetText(std::to_string(PlayerExtensions::GetIntegerProperty(&member, PropertyKeys::DeathsKey)));
  ping->SetText(std::to_string(PlayerExtensions::GetIntegerProperty(&member, PropertyKeys::PingKey)));
  for (UiText* text : {playerName, kills, deaths, ping}) text->settings.color = local ? localColor : defaultColor;
  RefreshButton(PlayerSaveHandler::IsFriends(info));
}

void ScoreboardEntry::RefreshButton(bool friends) {
  friendsButton->active = !local;
  friendsButton->interactable = !friends;
  friendsButton->label().SetText(utility::Translate(friends ? "added" : "add-friend"));
  friendsButton->colors.normal = friends ? addedColor : addFriendColor;
  // A friend's button cannot be pressed, so its disabled colour is matched to the normal one to
  // keep addedColor showing.
  friendsButton->colors.disabled = friendsButton->colors.normal;
}

void ScoreboardEntry::AddFriendButtonPressed() {
  PlayerSaveHandler::AddFriend(info);
  // Asks the save handler again and shows its answer, without assuming that the add succeeded.
  RefreshButton(PlayerSaveHandler::IsFriends(info));
}

ScoreboardCanvas* ScoreboardCanvas::Instance() { return SceneInstance<ScoreboardCanvas>::Get(); }

void ScoreboardCanvas::Awake() {
  SceneInstance<ScoreboardCanvas>::Set(this);
  // Build sets the inherited activeCheckGO and notificationButton, so they are in place before the
  // base Awake runs.
  Build();
  RegisterInvokable(UpdateScoreboardsName, [this] { Refresh(); });
  UINotification::Awake();
}

void ScoreboardCanvas::Build() {
  UiCanvas& canvas = canvas_.Create("ScoreboardCanvas", SortOrder);
  UiImage& box = ScreenBox(canvas.root(), "Scoreboard", {1760, 960});
  activeCheckGO = box.parent();
  header.Build(box, 20);
  const std::pair<Team, RectLayout> boards[] = {{Team::All, RectLayout::Pinned({0.5f, 0}, {1000, 760}, {0, 80})},
                                                {Team::RGF, RectLayout::Pinned({0, 0}, {860, 760}, {16, 80})},
                                                {Team::Marines, RectLayout::Pinned({1, 0}, {860, 760}, {-16, 80})}};
  for (const auto& [team, layout] : boards) {
    // This reference holds only for the current pass: the next emplace_back may move the boards,
    // so nothing keeps it.
    Scoreboard& board = scoreboards.emplace_back();
    board.team = team;
    board.Parent = &Group(box, "Board " + std::string(ToString(team)), layout);
    auto& titles = Group(*board.Parent, "Titles", RectLayout::Pinned({0, 0}, {860, kRowHeight}));
    Label(titles, "Team", RectLayout::Pinned({0, 0.5f}, {NameWidth, kRowHeight}, {NameX, 0}), 26,
          TextAnchor::MiddleLeft)
        .SetText(team == Team::All ? "" : utility::Translate(GetDescription(team)));
    Cell(titles, "Kills", KillsX, NumberWidth, TextAnchor::MiddleRight).SetText(utility::Translate("Kills"));
    Cell(titles, "Deaths", DeathsX, NumberWidth, TextAnchor::MiddleRight).SetText(utility::Translate("Deaths"));
    Cell(titles, "Ping", PingX, NumberWidth, TextAnchor::MiddleRight).SetText("Ping");
    auto& entries = board.Parent->Add<UiStack>("EntriesParent");
    // Entries start 52 below the board's top, under the 48-high titles. With the spacing of 2 each
    // row takes 50, so row 3 begins at 202.
    entries.layout = {{0, 0}, {1, 0}, {0.5f, 0}, {0, kRowHeight + 4}, {0, 0}};
    entries.spacing = 2;
    entries.blocksTouches = false;
    board.EntriesParent = &entries;
  }
  notificationButton = &HudButton(box, "Close", RectLayout::Pinned({1, 1}, {180, 70}, {-24, -20}), UiIcon::Cross);
  switchButton = &ScreenButton(box, "switchButton", RectLayout::Pinned({0, 1}, {300, 70}, {24, -20}),
                               utility::Translate("Switch team"));
  switchButton->onClick = [this] { SwitchTeam(); };
  MenuNotification = SmallPanel<UINotification>(gameObject(), box, "MenuNotification");
  MenuMiniConfirmation = SmallPanel<UIOptionNotification>(gameObject(), box, "MenuMiniConfirmation");
}

void ScoreboardCanvas::OnEnable() {
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState state) {
    if (state == RoundState::Countdown) Close();
  });
  teamListener_ = EventHandler::OnTeamSwitch().Add([this](Team team) { UpdateKey(team); });
}

void ScoreboardCanvas::OnDisable() {
  phaseListener_.Reset();
  teamListener_.Reset();
}

void ScoreboardCanvas::Show(const std::string& message, std::function<void()> acceptCallback) {
  UINotification::Show(message, std::move(acceptCallback));
  // The base Show comes first because Refresh and UpdateKey do nothing while the screen is
  // inactive. This call fills the lists at once; the timer's first run comes 3 s later.
  Refresh();
  UpdateKey(TeamHelper::GetOurTeam());
  InvokeRepeating(UpdateScoreboardsName, RefreshSeconds, RefreshSeconds);
}

void ScoreboardCanvas::Close() {
  UINotification::Close();
  CancelInvoke(UpdateScoreboardsName);
}

void ScoreboardCanvas::Refresh() {
  if (!Active()) return;
  GameManager* manager = GameManager::Instance();
  for (Scoreboard& board : scoreboards) {
    // With no game manager all boards are hidden; a hidden board is neither sorted nor filled.
    board.Parent->active = manager && manager->IsInGameMode(board.team);
    if (board.Parent->active) UpdateBoard(board);
  }
  const RoundTimer* timer = RoundTimer::Instance();
  switchButton->active = timer && timer->RoundPhase == RoundState::Playing;
}

void ScoreboardCanvas::UpdateBoard(Scoreboard& board) {
  const std::vector<const RoomMember*> players = PlayersByKills(board.team);
  // Rows past the player count are hidden, not destroyed: from 10 players to 8, entries 8 and 9
  // are disabled.
  for (std::size_t i = players.size(); i < board.CreatedEntries.size(); ++i) board.CreatedEntries[i]->Disable();
  for (std::size_t i = 0; i < players.size(); ++i) {
    // Since i rises by one and each missing row adds one entry, i can reach the size but not pass
    // it.
    if (i == board.CreatedEntries.size())
      board.CreatedEntries.push_back(std::make_unique<ScoreboardEntry>(*board.EntriesParent, i));
    board.CreatedEntries[i]->Enable();
    board.CreatedEntries[i]->Setup(*players[i]);
  }
}

void ScoreboardCanvas::UpdateKey(Team team) {
  if (Active()) header.Fill(team);
}

void ScoreboardCanvas::SwitchTeam() {
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->CanChangeTeams() || manager->IsAlive()) {
    MenuNotification->Show(utility::Translate("err_noswitch"), {});
    // A refusal also closes a question still open from an earlier press.
    MenuMiniConfirmation->Close();
    return;
  }
  if (MenuMiniConfirmation->Active()) return;
  MenuMiniConfirmation->Show(utility::Translate("Are you sure?"), [this](bool confirmed) {
    if (!confirmed) return;
    // The answer comes later than the press, so the manager is looked up again and not captured.
    GameManager* current = GameManager::Instance();
    PlayerTeam* changed = current ? current->ChangeTeam() : nullptr;
    if (!changed) {
      LogError("Failed switching team!");
      return;
    }
    UpdateKey(TeamHelper::GetOurTeam());
    Refresh();
  });
}

}  // namespace brimhold
