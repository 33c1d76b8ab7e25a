#pragma once

#include <cstdint>
#include <optional>

#include "match/round_state.h"
#include "platform/engine/component.h"
#include "platform/net/callback_list.h"
#include "platform/net/net_callbacks.h"

namespace brimhold {

// Seconds that have passed from a phase start to now, both server timestamps in
// milliseconds; the difference is taken in 32 bits, so the timestamp may wrap between them.
float SecondsSince(std::int32_t startMs, std::int32_t nowMs);

// Whole seconds left (toward zero) at nowMs in a phase of phaseSeconds that began at startMs.
int RoundTimeLeft(int phaseSeconds, std::int32_t startMs, std::int32_t nowMs);

// The local copy of the room's round phase and the time left in it. Only the master
// client writes a phase change; everyone else follows the room property.
class RoundTimer : public Component, public NetCallbacks {
public:
  using RoundState = brimhold::RoundState;

  static RoundTimer* Instance();
  static constexpr float SetCooldown = 8.0f;
  // Seconds of a phase: for Playing the room's round length, or before the room has one
  // the length this client would write as master (RoundTime unless it was given a shorter
  // round: a test or a watched run); CountdownTime for Countdown.
  static int PhaseLength(RoundState phase);
  static void SetPlayingSeconds(int seconds);
  // The room's round length; none outside a room, when absent or out of range.
  static std::optional<int> RoomRoundLength();

  RoundState RoundPhase = RoundState::Playing;
  int TimeLeft = 0;

  void StartNewRound();
  // Master client only: ends a Playing round at once.
  void EndRound();
  void SyncStateChange(RoundState newPhase, bool force);

  void OnRoomPropertiesUpdate(const PropertyTable& changed) override;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void SetUp();
  static void AddRoundLength(PropertyTable& change);
  void MasterUpdate();
  void SetPhase(RoundState phase);
  void RefreshTimeLeft();
  float TimeSinceLastSet() const;

  std::optional<double> lastSetTimeStamp_;  // engine time of this client's last phase write
  bool setupTime_ = false;
  Registration callbacks_;
};

}  // namespace brimhold
