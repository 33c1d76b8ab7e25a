/*
 * Runs one flag as a small shared state, the carrier's actor number and a position, which calls
 * sent through the server change on each client. Update looks for the local player's touch and
 * settles the master client's open claims; LateUpdate then moves a carried flag to its carrier and
 * looks for a capture. The Receive methods check the sender before they change the state through
 * SetCarrier and MoveTo. The two flags find each other through SceneFlags, because capturing one
 * is measured against the base of the other.
 */
#include "modes/flag_info.h"

#include <cmath>
#include <string>

#include "damage/profile_statistics.h"
#include "match/event_handler.h"
#include "match/hud_feedback.h"
#include "match/network_event.h"
#include "match/player_extensions.h"
#include "match/player_stats.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/team_helper.h"
#include "modes/zone_collision.h"
#include "net/stream_read.h"
#include "platform/context/client_context.h"
#include "platform/engine/clock.h"
#include "platform/log/log.h"
#include "platform/net/net_connection.h"
#include "platform/net/net_room.h"
#include "platform/net/net_view.h"
#include "platform/net/protocol/codes.h"
#include "rules/event_codes.h"
#include "rules/event_payloads.h"
#include "rules/scoring.h"

namespace brimhold {
namespace {

struct SceneFlags {
  Handle<FlagInfo> rgf;
  Handle<FlagInfo> marines;
};

// Looked up through the current client context, so each context has its own pair of flags.
SceneFlags& Flags() { return ClientContext::Current().Get<SceneFlags>(); }

Handle<FlagInfo>& SlotOf(Team team) { return team == Team::RGF ? Flags().rgf : Flags().marines; }

std::string SideName(Team team) { return std::string(ToString(team)); }

// A kill-feed line without victim, sent to every client.
void BroadcastFeedLine(int actor, const std::string& text) {
  LogInfo("Kill feed: " + std::to_string(actor) + " " + text);
  const KillFeedEvent line{actor, text, protocol::kNoPlayerActor};
  SendNetworkEvent(EventCodes::KillFeedMessage, Value(RecordValues(line)),
                   RaiseEventOptions{ReceiverGroup::All, {}, {}}, [](std::uint8_t, const Value&, std::int32_t) {});
}

Team OtherSide(Team side) { return side == Team::Marines ? Team::RGF : Team::Marines; }

}  // namespace

FlagInfo* FlagInfo::RGFFlag() { return Flags().rgf.Get(); }
FlagInfo* FlagInfo::MarineFlag() { return Flags().marines.Get(); }
FlagInfo* FlagInfo::GetFlag(Team side) { return side == Team::RGF ? RGFFlag() : MarineFlag(); }

Vec3 FlagInfo::Position() const { return transform().position(); }

Team FlagInfo::GetOtherTeam(Team side) const { return OtherSide(side); }

// Says nothing about a carrier: just after a pickup the flag is still at its base until LateUpdate
// moves it.
bool FlagInfo::IsHome() const { return Position() == homePosition; }

bool FlagInfo::HasCarryingPlayer() const { return carrierActor_ != 0 && PlayerStats::Find(carrierActor_) != nullptr; }

// Asks the room's member list, not the scene, so a carrier whose object has not appeared yet still
// holds the flag.
bool FlagInfo::HeldByPlayerInRoom() const {
  return carrierActor_ != 0 && NetRoom::Current().FindPlayer(carrierActor_) != nullptr;
}

// Away from its base, a free flag may be touched by either side. At its base only the other
// playing side may take it: the Marine flag at home refuses a Marine and a player without a side,
// and accepts an RGF player.
bool FlagInfo::CanBePickedUpBy(const PlayerStats& stats) const {
  if (!IsHome()) {
    if (!HasCarryingPlayer()) return true;
    const PlayerStats* carrier = PlayerStats::Find(carrierActor_);
    return !carrier || !carrier->Owner();
  }
  if (stats.team == team) return false;
  return TeamHelper::PartOfTeam(stats.team);
}

// An own-side touch at the base would come out as Steal here, so callers ask CanBePickedUpBy
// first, which refuses it.
FlagPickupType FlagInfo::GetPickupType(const PlayerStats& stats) const {
  return stats.team == team && !IsHome() ? FlagPickupType::Return : FlagPickupType::Steal;
}

// In a room an own-side touch does not move the flag yet: ReturnFlag has the master client send a
// return call, and the flag goes home when that call arrives.
void FlagInfo::OnPickup(const PlayerStats& stats) {
  if (stats.team == team && !IsHome())
    ReturnFlag();
  else
    SetCarrier(stats.actorNumber);
}

void FlagInfo::ReturnFlag() {
  // Offline the state changes at once. Online, clients other than the master do nothing here and
  // wait for its call.
  if (NetConnection::Current().OfflineMode()) {
    SetCarrier(0);
    MoveTo(homePosition);
  } else if (NetRoom::Current().IsMasterClient()) {
    Send(OnReturnRPCName);
  }
}

Vec3 FlagInfo::MarkerTarget() const { return Position() + Vec3{0, 2, 0}; }

bool FlagInfo::IsFriendly() const { return team == TeamHelper::GetOurTeam(); }

void FlagInfo::Awake() { homePosition = Position(); }

void FlagInfo::OnEnable() {
  SlotOf(team) = this;
  // Derived from the side alone, so each client computes the same id for the same flag and the two
  // flags get different ones. It must be set before View() is called below.
  viewId_ = FirstViewId + static_cast<std::int32_t>(team);
  listeners_.push_back(EventHandler::OnPlayerDeath().Add([this](int player) { OnPlayerDeath(player); }));
  NetView* view = View();
  // Without a view no calls can arrive, so only the death listener stays registered.
  if (!view) return;
  listeners_.push_back(
      view->AddRpc(OnPickupRPCName, [this](const ValueArray& a, const RpcInfo& i) { ReceivePickup(a, i); }));
  listeners_.push_back(
      view->AddRpc(OnReturnRPCName, [this](const ValueArray&, const RpcInfo& i) { ReceiveReturn(i); }));
  listeners_.push_back(
      view->AddRpc(OnDropRPCName, [this](const ValueArray& a, const RpcInfo& i) { ReceiveDrop(a, i); }));
  listeners_.push_back(
      view->AddRpc(OnCaptureRPCName, [this](const ValueArray&, const RpcInfo& i) { ReceiveCapture(i); }));
  listeners_.push_back(
      view->AddRpc(OnStateRPCName, [this](const ValueArray& a, const RpcInfo& i) { ReceiveState(a, i); }));
  callbacks_ = NetRoom::Current().AddCallbackTarget(*this);
}

void FlagInfo::OnDisable() {
  listeners_.clear();
  callbacks_.Reset();
  if (IHudFeedback* hud = IHudFeedback::Current()) hud->SetFlagMarker(team, false, Position());
  // Another flag of the same side may have taken the slot since; only this flag's own entry is
  // cleared.
  if (SlotOf(team).Get() == this) SlotOf(team) = nullptr;
}

// ---- what arrives ----

void FlagInfo::ReceivePickup(const ValueArray& args, const RpcInfo& info) {
  const std::int32_t* actor = args.size() == 1 ? args[0].As<std::int32_t>() : nullptr;
  if (!actor || *actor != info.SenderActor) {
    LogWarning("Ignored \"OnPickup\" from " + std::to_string(info.SenderActor) + " that names another player");
    return;
  }
  PlayerStats* stats = PlayerStats::Find(*actor);
  if (!stats) return;
  // Two touches at the same moment: the first in the server's order takes the flag.
  if (HeldByPlayerInRoom() || !CanBePickedUpBy(*stats)) return;
  // The type and the claim are taken before OnPickup because it changes what they are read from:
  // the carrier, and offline also the position, after which a return would read as Steal.
  const FlagPickupType type = GetPickupType(*stats);
  AddClaim(Claim::Kind::Pickup, *actor);
  OnPickup(*stats);
  // Each client runs this handler, so only the toucher's own client sends the feed line; otherwise
  // it would appear once per client.
  if (*actor != NetRoom::Current().LocalActorNumber()) return;
  BroadcastFeedLine(*actor, type == FlagPickupType::Return
                                ? "returned the " + SideName(stats->team) + " flag"
                                : "took the " + SideName(GetOtherTeam(stats->team)) + " flag");
}

bool FlagInfo::FromMasterClient(const char* call, const RpcInfo& info) const {
  if (info.SenderActor == NetRoom::Current().MasterClientActor()) return true;
  LogWarning("Ignored \"" + std::string(call) + "\" from " + std::to_string(info.SenderActor) +
             ", who is not the master client");
  return false;
}

// Everyone already in the room agrees with the master, so the state goes to all.
void FlagInfo::OnPlayerEnteredRoom(const RoomMember&) {
  if (NetRoom::Current().IsMasterClient()) Send(OnStateRPCName, {std::int32_t{carrierActor_}, Position()});
}

void FlagInfo::ReceiveState(const ValueArray& args, const RpcInfo& info) {
  if (!FromMasterClient(OnStateRPCName, info)) return;
  const std::int32_t* carrier = args.size() == 2 ? args[0].As<std::int32_t>() : nullptr;
  const Vec3* position = carrier ? args[1].As<Vec3>() : nullptr;
  // A wrong count or a wrong type of either value leaves position null, so the carrier is read
  // only after that test.
  if (!position || !IsFinite(*position) || *carrier < 0) {
    LogWarning("Ignored \"OnFlagState\" of the wrong shape");
    return;
  }
  // A carrier whose body is not here yet is followed once it appears.
  if (*carrier != carrierActor_) SetCarrier(*carrier);
  // A carried flag gets its place from the carrier in LateUpdate, so the sent position counts only
  // for a free one.
  if (*carrier == 0) MoveTo(*position);
}

void FlagInfo::ReceiveReturn(const RpcInfo& info) {
  if (!FromMasterClient(OnReturnRPCName, info)) return;
  SetCarrier(0);
  MoveTo(homePosition);
}

void FlagInfo::ReceiveDrop(const ValueArray& args, const RpcInfo& info) {
  if (!FromMasterClient(OnDropRPCName, info)) return;
  const Vec3* position = args.size() == 1 ? args[0].As<Vec3>() : nullptr;
  if (!position || !IsFinite(*position)) {
    LogWarning("Ignored \"OnDrop\" without a position");
    return;
  }
  // The carrier is cleared along with the move, or LateUpdate would put the flag straight back on
  // its carrier.
  SetCarrier(0);
  MoveTo(*position);
}

void FlagInfo::ReceiveCapture(const RpcInfo& info) {
  // The first accepted capture clears the carrier, so a repeated call for the same carry fails
  // here and cannot add a second claim or more points.
  if (carrierActor_ == 0 || info.SenderActor != carrierActor_) {
    LogWarning("Ignored \"OnCapture\" from " + std::to_string(info.SenderActor) + ", who does not carry the flag");
    return;
  }
  // Room properties have one writer: the master scores the capture once it sees the carrier
  // at its base.
  AddClaim(Claim::Kind::Capture, info.SenderActor);
  SetCarrier(0);
  MoveTo(homePosition);
  NetRoom& room = NetRoom::Current();
  if (info.SenderActor != room.LocalActorNumber()) return;
  BroadcastFeedLine(info.SenderActor, "captured the " + SideName(team) + " flag");
  PlayerExtensions::ProgressIntegerProperty(room.LocalPlayer(), PropertyKeys::ScoreKey, Scoring::PointsPerFlagCapture);
  ProfileStatistics::Current().AddStatistic(CoreStatistic::FlagsCaptured, 1);
  LogInfo("Flag captured");
  if (IHudFeedback* hud = IHudFeedback::Current()) hud->AddFlagCapture();
}

// Must run before the carrier or position changes, because it stores both as the state to restore
// on refusal. On other clients it does nothing.
void FlagInfo::AddClaim(Claim::Kind kind, int actor) {
  if (NetRoom::Current().IsMasterClient())
    claims_.push_back({kind, actor, carrierActor_, Position(), Time::Current().time()});
}

// Where the master client sees the claimant now, from its stream: at the flag it touched,
// or carrying the flag to its own base.
bool FlagInfo::ClaimStands(const Claim& claim) const {
  const PlayerStats* claimant = PlayerStats::Find(claim.actor);
  if (!claimant) return false;
  const Vec3 at = claimant->transform().position();
  if (claim.kind == Claim::Kind::Pickup) {
    // Measured against where the flag was at the claim, since by now it may be following the
    // claimant. Ground distance and height are tested separately, as in CheckTouch, each with 2
    // metres to spare.
    const Vec3 offset = at - claim.flagWas;
    return Vec3{offset.x, 0, offset.z}.Magnitude() < TouchRadius + ClaimSlackMetres &&
           std::abs(offset.y) < TouchHeight + ClaimSlackMetres;
  }
  // Compares the point where the flag is carried with the base itself, not with the own flag,
  // which may have left its base since the claim.
  const FlagInfo* own = GetFlag(GetOtherTeam(team));
  return own && Vec3::Distance(at + FlagPosition, own->homePosition) < CaptureDistance + ClaimSlackMetres;
}

// Claims are stored oldest first. If player 4 claims a pickup at second 10 and the stream has not
// confirmed it by second 11, the pickup is refused, and a later claim of player 4 still waiting in
// the list is erased in the same pass without scoring.
void FlagInfo::CheckClaims() {
  int refused = 0;  // whose pickup went back: what it claimed after goes with it
  std::erase_if(claims_, [&](const Claim& claim) {
    if (claim.actor == refused) return true;
    if (ClaimStands(claim)) {
      // The point goes to the side that does not own this flag: a captured RGF flag scores for the
      // Marines.
      if (claim.kind == Claim::Kind::Capture) RoomExtensions::AddToTeamScore(GetOtherTeam(team));
      return true;
    }
    // The stream can lag behind the call, so an unconfirmed claim is kept and tried again next
    // frame until its second is over.
    if (!Time::Current().HasReached(claim.atSeconds + ClaimWaitSeconds)) return false;
    LogWarning("Refused \"" + std::string(claim.kind == Claim::Kind::Pickup ? OnPickupRPCName : OnCaptureRPCName) +
               "\" from " + std::to_string(claim.actor) + ", whom the stream puts elsewhere");
    // Every client applied the claim: the flag's state before it goes back to all.
    Send(OnStateRPCName, {std::int32_t{claim.carrierWas}, claim.flagWas});
    refused = claim.actor;
    return true;
  });
}

// Setting a carrier also allows a new capture call, so each carry can send one, including a carry
// restored after a refused capture.
void FlagInfo::SetCarrier(int actor) {
  carrierActor_ = actor;
  captureSent_ = false;
}

void FlagInfo::MoveTo(Vec3 position) { transform().SetPosition(position); }

// ---- every frame ----

void FlagInfo::Update() {
  CheckTouch();
  if (!claims_.empty()) CheckClaims();
}

// The flag is moved first so that the marker and the capture test use this frame's position. While
// the carrier has no object, the flag stays where it was.
void FlagInfo::LateUpdate() {
  if (const PlayerStats* carrier = carrierActor_ ? PlayerStats::Find(carrierActor_) : nullptr)
    MoveTo(carrier->transform().position() + FlagPosition);
  if (IHudFeedback* hud = IHudFeedback::Current()) hud->SetFlagMarker(team, true, MarkerTarget());
  CheckCapture();
}

void FlagInfo::CheckTouch() {
  const PlayerStats* local = PlayerStats::LocalPlayer();
  if (!local) {
    // Forgetting the touch lets a player who reappears right at the flag count as newly arrived.
    touching_ = false;
    return;
  }
  const Vec3 offset = local->transform().position() - Position();
  const bool close = Vec3{offset.x, 0, offset.z}.Magnitude() < TouchRadius && std::abs(offset.y) < TouchHeight;
  // Only the step into reach counts. A player already standing there when the flag becomes
  // takeable must get out of reach and come close again.
  const bool entered = close && !touching_;
  touching_ = close;
  if (!entered || !CanBePickedUpBy(*local)) return;
  Send(OnPickupRPCName, {std::int32_t{local->actorNumber}});
}

void FlagInfo::CheckCapture() {
  const PlayerStats* local = PlayerStats::LocalPlayer();
  if (!local || carrierActor_ != local->actorNumber || captureSent_ || IsHome()) return;
  const FlagInfo* own = GetFlag(GetOtherTeam(team));
  // The own flag must be at its base as well: an RGF player carrying the Marine flag cannot
  // capture while the RGF flag is away.
  if (!own || !own->IsHome() || Vec3::Distance(Position(), own->Position()) >= CaptureDistance) return;
  // The carrier is cleared only when the call comes back from the server; without this mark each
  // frame until then would send another.
  captureSent_ = true;
  Send(OnCaptureRPCName);
}

void FlagInfo::OnPlayerDeath(int player) {
  if (!NetRoom::Current().IsMasterClient()) return;
  // With a carrier, only the carrier's death matters. Without one, any death makes the master
  // client look at a flag lying away from its base: inside the zone it is dropped again on the
  // same spot, otherwise it goes home.
  if (carrierActor_ == 0 ? IsHome() : carrierActor_ != player) return;
  const ZoneCollision* zone = ZoneCollision::Instance();
  if (zone && zone->InsideCollider(Position()))
    Send(OnDropRPCName, {Position()});
  else
    ReturnFlag();
}

void FlagInfo::Send(const char* call, ValueArray args) {
  if (NetView* view = View()) view->Rpc(call, RpcTarget::AllViaServer, std::move(args));
}

namespace {

// The flag of the local side's enemy; none outside capture the flag or without a side.
const FlagInfo* EnemyFlag() {
  const Team ours = TeamHelper::GetOurTeam();
  return TeamHelper::PartOfTeam(ours) ? FlagInfo::GetFlag(OtherSide(ours)) : nullptr;
}

}  // namespace

std::optional<Vec3> EnemyFlagPosition() {
  const FlagInfo* flag = EnemyFlag();
  return flag ? std::optional(flag->Position()) : std::nullopt;
}

std::optional<Vec3> FlagObjective() {
  const FlagInfo* enemy = EnemyFlag();
  if (!enemy) return std::nullopt;
  // The test for 0 comes first so that a free flag never counts as carried by the local player.
  if (enemy->CarrierActor() == 0 || enemy->CarrierActor() != NetRoom::Current().LocalActorNumber())
    return enemy->Position();
  const FlagInfo* own = FlagInfo::GetFlag(TeamHelper::GetOurTeam());
  // Uses the base rather than the own flag's position, because that flag may be away.
  return own ? std::optional(own->homePosition) : std::nullopt;
}

}  // namespace brimhold
