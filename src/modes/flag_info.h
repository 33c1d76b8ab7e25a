#pragma once

#include <optional>
#include <vector>

#include "modes/flag_base.h"
#include "platform/engine/registration.h"
#include "platform/math/vec3.h"
#include "platform/net/callback_list.h"
#include "platform/net/net_callbacks.h"
#include "platform/net/room_types.h"
#include "platform/net/value.h"
#include "rules/flag_rules.h"

namespace brimhold {

struct RpcInfo;

// One side's flag at its base. Every change of its state (carried, dropped, returned,
// captured) is a call sent through the server to every client, the sender included, and
// applied in the server's order only when it comes from the sender that owns the decision:
// a touch from the toucher itself, a capture from the carrier, drops and returns from the
// master client. A player who joins gets the flag's state from the master client. The master
// client also holds each pickup and capture against where the claimant's stream puts it,
// scores a capture only once it sees the carrier at its base, and sends the flag's earlier
// state to everyone when the stream never brings the claimant there.
class FlagInfo : public FlagBase, public NetCallbacks {
public:
  static constexpr const char* OnReturnRPCName = FlagRules::ReturnCall;
  static constexpr const char* OnStateRPCName = FlagRules::StateCall;
  static constexpr const char* OnCaptureRPCName = FlagRules::CaptureCall;
  static constexpr const char* OnDropRPCName = FlagRules::DropCall;
  static constexpr float CaptureDistance = FlagRules::CaptureDistance;
  static constexpr float TouchRadius = FlagRules::TouchRadius;
  static constexpr float TouchHeight = FlagRules::TouchHeight;
  static constexpr Vec3 FlagPosition = FlagRules::CarriedAt;
  static constexpr std::int32_t FirstViewId = FlagRules::FirstViewId;
  // How long the master client waits for a claimant's stream to bring it to the flag (or
  // the carrier to its base) before it refuses the pickup (or the capture), and how far
  // beyond the touch and capture distances the stream may put it.
  static constexpr double ClaimWaitSeconds = 1;
  static constexpr float ClaimSlackMetres = 2;

  // The current client's flags, while they are enabled.
  static FlagInfo* RGFFlag();
  static FlagInfo* MarineFlag();
  // RGFFlag for RGF, MarineFlag for any other side.
  static FlagInfo* GetFlag(Team team);

  explicit FlagInfo(Team side = Team::None) : team(side) {}

  Team team = Team::None;  // the side that owns the flag
  Vec3 homePosition;       // its base, where it was made

  Vec3 Position() const;
  Team GetOtherTeam(Team side) const override;
  bool IsHome() const;
  // A carrier is set and its object still exists.
  bool HasCarryingPlayer() const;
  // The carrier's actor number; 0 for none.
  int CarrierActor() const { return carrierActor_; }

  bool CanBePickedUpBy(const PlayerStats& stats) const override;
  FlagPickupType GetPickupType(const PlayerStats& stats) const override;
  void OnPickup(const PlayerStats& stats) override;
  void ReturnFlag();

  // For the HUD's marker: the point it follows and whether the flag is the local side's.
  Vec3 MarkerTarget() const;
  bool IsFriendly() const;

  // The master client tells a newcomer where the flag is and who carries it.
  void OnPlayerEnteredRoom(const RoomMember& member) override;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

private:
  // A pickup or capture the master client has applied and checks against the claimant's
  // stream before it stands (a capture scores only then).
  struct Claim {
    enum class Kind : std::uint8_t { Pickup, Capture };
    Kind kind;
    int actor;
    int carrierWas;  // the flag's state before the claim
    Vec3 flagWas;
    double atSeconds;
  };
  void AddClaim(Claim::Kind kind, int actor);
  bool ClaimStands(const Claim& claim) const;
  void CheckClaims();
  void ReceivePickup(const ValueArray& args, const RpcInfo& info);
  void ReceiveReturn(const RpcInfo& info);
  void ReceiveDrop(const ValueArray& args, const RpcInfo& info);
  void ReceiveCapture(const RpcInfo& info);
  void ReceiveState(const ValueArray& args, const RpcInfo& info);
  bool FromMasterClient(const char* call, const RpcInfo& info) const;
  // Carried by a player who is still in the room: nobody else may take it.
  bool HeldByPlayerInRoom() const;
  void SetCarrier(int actor);
  void MoveTo(Vec3 position);
  // The local player's touch, judged as the flag's trigger would: once on coming close.
  void CheckTouch();
  void CheckCapture();
  void OnPlayerDeath(int player);
  void Send(const char* call, ValueArray args = {});

  int carrierActor_ = 0;
  std::vector<Claim> claims_;  // the master client's
  bool touching_ = false;
  bool captureSent_ = false;
  std::vector<Registration> listeners_;
  Registration callbacks_;
};

// Where the local side's enemy flag is now; none outside capture the flag or without a side.
std::optional<Vec3> EnemyFlagPosition();
// Where the local player should head in capture the flag: the enemy flag, or the own base
// while carrying it; none outside capture the flag or without a side.
std::optional<Vec3> FlagObjective();

}  // namespace brimhold
