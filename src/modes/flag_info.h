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

namespace brimhold {

struct RpcInfo;

// One side's flag at its base. Every change of its state (carried, dropped, returned,
// captured) is a call sent through the server to every client, the sender included, and
// applied in the server's order only when it comes from the sender that owns the decision:
// a touch from the toucher itself, a capture from the carrier, drops and returns from the
// master client. A player who joins gets the flag's state from the master client.
class FlagInfo : public FlagBase, public NetCallbacks {
public:
  static constexpr const char* OnReturnRPCName = "OnReturn";
  static constexpr const char* OnStateRPCName = "OnFlagState";
  static constexpr const char* OnCaptureRPCName = "OnCapture";
  static constexpr const char* OnDropRPCName = "OnDrop";
  static constexpr float CaptureDistance = 5;
  // The flag's trigger: a player whose feet come this close (and this far above or below)
  // touches it.
  static constexpr float TouchRadius = 1.5f;
  static constexpr float TouchHeight = 2.5f;
  // Where a carried flag rides, above the carrier's feet.
  static constexpr Vec3 FlagPosition{0, 1.2f, 0};
  // The scene views of the two flags, one per side.
  static constexpr std::int32_t FirstViewId = 900;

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
