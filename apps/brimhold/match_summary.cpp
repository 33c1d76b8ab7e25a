#include "match_summary.h"

#include <fstream>

#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/player_extensions.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/team_helper.h"
#include "platform/net/net_room.h"
#include "rules/enum_names.h"

namespace brimhold {
namespace {

Json PlayerEntry(const RoomMember& member, GameMode mode) {
  Json entry = Json::object();
  entry["actorNumber"] = member.ActorNumber;
  entry["nickname"] = member.NickName;
  entry["team"] = std::string(ToString(TeamHelper::GetTeam(&member)));
  for (std::string_view key : {PropertyKeys::KillsKey, PropertyKeys::DeathsKey, PropertyKeys::ScoreKey})
    entry[std::string(key)] = PlayerExtensions::GetIntegerProperty(&member, key);
  // A gun-game player carries the weapon at the step of their kills.
  if (mode == GameMode::GunGame)
    entry["ladderPosition"] = PlayerExtensions::GetIntegerProperty(&member, PropertyKeys::KillsKey);
  return entry;
}

Json TeamScores() {
  Json scores = Json::object();
  for (Team side : {Team::RGF, Team::Marines}) scores[std::string(ToString(side))] = RoomExtensions::GetTeamScore(side);
  return scores;
}

}  // namespace

MatchSummary::MatchSummary() : last_(Current()) {
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState state) {
    if (state == RoundState::Playing && countdown_) ++round_;
    countdown_ = state == RoundState::Countdown;
    Keep();
  });
  callbacks_ = NetRoom::Current().AddCallbackTarget(*this);
}

MatchSummary::~MatchSummary() { phaseListener_.Reset(); }

void MatchSummary::Keep() {
  if (NetRoom::Current().InRoom()) last_ = Current();
}

Json MatchSummary::Build() const { return NetRoom::Current().InRoom() ? Current() : last_; }

Json MatchSummary::Current() const {
  const NetRoom& netRoom = NetRoom::Current();
  const CurrentRoom* room = netRoom.Room();
  Json summary = Json::object();
  summary["room"] = room ? Json(room->Name) : Json(nullptr);
  const Value map = room ? RoomExtensions::GetProperty(PropertyKeys::SceneNameKey) : Value();
  summary["map"] = map.As<std::string>() ? Json(*map.As<std::string>()) : Json(nullptr);
  const GameMode mode = GameManager::CurrentGameMode();
  summary["mode"] = room ? Json(std::string(ToString(mode))) : Json(nullptr);
  summary["round"] = round_;
  if (room && (mode == GameMode::TDM || mode == GameMode::CTF)) summary["teamScores"] = TeamScores();
  Json players = Json::array();
  for (const RoomMember& member : netRoom.PlayerList()) players.push_back(PlayerEntry(member, mode));
  summary["players"] = std::move(players);
  return summary;
}

bool MatchSummary::WriteTo(const std::string& path, std::string& error) const {
  std::ofstream file(path, std::ios::trunc);
  file << DumpJson(Build(), 2) << '\n';
  file.close();
  if (file) return true;
  error = "could not write the match summary to '" + path + "'";
  return false;
}

}  // namespace brimhold
