/*
 * Collects a running account of a match and turns it into JSON. Bus listeners and network
 * callbacks feed the round counter and the per-weapon and per-actor tallies, and each relevant
 * change ends in Keep, which stores a full snapshot while the client is in a room. Build takes a
 * fresh snapshot inside a room and falls back to the stored one outside, and WriteTo puts that
 * result in a file. Names, teams and scores are read from the room when a snapshot is made; only
 * rounds, weapon use and kit drops are counted here.
 */
#include "match_summary.h"

#include <fstream>

#include "match/event_handler.h"
#include "match/game_manager.h"
#include "match/player_extensions.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/team_helper.h"
#include "match/weapon_catalogue.h"
#include "platform/encoding/enum_names.h"
#include "platform/net/net_messaging.h"
#include "platform/net/net_room.h"
#include "rules/event_codes.h"
#include "weapons/weapon.h"

namespace brimhold {
namespace {

// The catalogue's name of a weapon id; empty for none or an unknown one.
std::string WeaponName(int id) {
  // A negative id never reaches the catalogue, and both failures give an empty name, which the
  // callers take as "do not count".
  const Weapon* weapon = id >= 0 ? IWeaponCatalogue::Current().GetWeaponByID(id) : nullptr;
  return weapon ? weapon->WeaponName() : std::string();
}

Json TeamScores() {
  Json scores = Json::object();
  for (Team side : {Team::RGF, Team::Marines}) scores[std::string(ToString(side))] = RoomExtensions::GetTeamScore(side);
  return scores;
}

}  // namespace

// Reads the player's properties at the moment of the call; a player with no counted kit drop still
// gets the field, as 0.
Json MatchSummary::PlayerEntry(const RoomMember& member, GameMode mode) const {
  Json entry = Json::object();
  entry["actorNumber"] = member.ActorNumber;
  entry["nickname"] = member.NickName;
  entry["team"] = std::string(ToString(TeamHelper::GetTeam(&member)));
  for (std::string_view key : {PropertyKeys::KillsKey, PropertyKeys::DeathsKey, PropertyKeys::ScoreKey})
    entry[std::string(key)] = PlayerExtensions::GetIntegerProperty(&member, key);
  // A gun-game player carries the weapon at the step of their kills.
  if (mode == GameMode::GunGame)
    entry["ladderPosition"] = PlayerExtensions::GetIntegerProperty(&member, PropertyKeys::KillsKey);
  const auto drops = kitDrops_.find(member.ActorNumber);
  entry["kitDrops"] = drops == kitDrops_.end() ? 0 : drops->second;
  return entry;
}

Json MatchSummary::Weapons() const {
  Json weapons = Json::object();
  for (const auto& [name, use] : weapons_) {
    Json entry = Json::object();
    entry["hits"] = use.hits;
    entry["kills"] = use.kills;
    entry["damage"] = use.damage;
    weapons[name] = std::move(entry);
  }
  return weapons;
}

void MatchSummary::OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender) {
  if (code == EventCodes::Kill) CountKill(payload);
  if (code == EventCodes::DeployKit) ++kitDrops_[sender];
  // Snapshot only after the tallies above have changed, so last_ includes this event. Other codes
  // touch no tally and skip the cost of a rebuild.
  if (code == EventCodes::Kill || code == EventCodes::DeployKit) Keep();
}

// A kill event is (killer, headshot, weapon id); a malformed one counts nothing.
void MatchSummary::CountKill(const Value& payload) {
  const ValueArray* kill = payload.As<ValueArray>();
  // The size is tested before the index, so a short array is never read past its end.
  const std::int32_t* weapon = kill && kill->size() == 3 ? (*kill)[2].As<std::int32_t>() : nullptr;
  const std::string name = weapon ? WeaponName(*weapon) : std::string();
  if (!name.empty()) ++weapons_[name].kills;
}

MatchSummary::MatchSummary() : last_(Current()) {
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState state) {
    // Only the step from Countdown to Playing adds a round: Countdown, Playing takes round_ from 1
    // to 2, and a second Playing without a countdown leaves it at 2.
    if (state == RoundState::Playing && countdown_) ++round_;
    countdown_ = state == RoundState::Countdown;
    Keep();
  });
  // Hits and damage come from this local event and kills from the network one, so a weapon can
  // show kills with 0 hits. Two hits of 12.5 give hits 2 and damage 25.
  damageListener_ = EventHandler::OnPlayerDamage().Add([this](int, int, int weapon, float damage) {
    const std::string name = WeaponName(weapon);
    if (name.empty()) return;
    WeaponUse& use = weapons_[name];
    ++use.hits;
    use.damage += damage;
    Keep();
  });
  events_ = NetMessaging::Current().AddEventCallback(
      [this](std::uint8_t code, const Value& payload, std::int32_t sender) { OnEvent(code, payload, sender); });
  callbacks_ = NetRoom::Current().AddCallbackTarget(*this);
}

MatchSummary::~MatchSummary() {
  phaseListener_.Reset();
  damageListener_.Reset();
}

void MatchSummary::Keep() {
  // Outside a room a snapshot would have a null room, so the guard keeps it from replacing the
  // last good one.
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
  // The field is left out altogether in other modes, so a reader must not expect it.
  if (room && (mode == GameMode::TDM || mode == GameMode::CTF)) summary["teamScores"] = TeamScores();
  Json players = Json::array();
  for (const RoomMember& member : netRoom.PlayerList()) players.push_back(PlayerEntry(member, mode));
  summary["players"] = std::move(players);
  summary["weapons"] = Weapons();
  return summary;
}

bool MatchSummary::WriteTo(const std::string& path, std::string& error) const {
  std::ofstream file(path, std::ios::trunc);
  file << DumpJson(Build(), 2) << '\n';
  // Closing flushes the buffer, so the one test below covers a failed open, a failed write and a
  // failed flush.
  file.close();
  if (file) return true;
  error = "could not write the match summary to '" + path + "'";
  return false;
}

}  // namespace brimhold
