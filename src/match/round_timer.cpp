/*
 * Follows the room's phase and works out the time left from server timestamps, so no countdown has
 * to be sent. Update repeats SetUp until a phase is settled, then refreshes TimeLeft; on the
 * master client it goes on to MasterUpdate, which writes through SyncStateChange.
 * OnRoomPropertiesUpdate hands a received phase to SetPhase, which raises the phase event. The
 * time of this client's last write limits how soon it writes again without force.
 */
#include "match/round_timer.h"

#include <cmath>
#include <limits>
#include <string>

#include "match/event_handler.h"
#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/room_properties.h"
#include "match/scene_instance.h"
#include "platform/context/client_context.h"
#include "platform/engine/clock.h"
#include "platform/log/log.h"
#include "platform/net/net_connection.h"
#include "platform/net/net_room.h"

namespace brimhold {
namespace {

struct RoundLength {
  int playingSeconds = PropertyKeys::RoundTime;
};

// The room's phase, or nothing when absent or not a declared phase byte.
std::optional<RoundState> RoomPhase(const Value& value) {
  const std::uint8_t* raw = value.As<std::uint8_t>();
  if (!raw || !IsDeclared(static_cast<RoundState>(*raw))) return std::nullopt;
  return static_cast<RoundState>(*raw);
}

}  // namespace

// Unsigned subtraction wraps without overflow, and the cast back restores the sign. From
// 2147483000 to -2147483296 the difference is 1000, so one second has passed. A start later than
// now gives a negative result.
float SecondsSince(std::int32_t startMs, std::int32_t nowMs) {
  const auto passed =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(nowMs) - static_cast<std::uint32_t>(startMs));
  return static_cast<float>(passed) / 1000.0f;
}

// With 300 seconds and 12500 ms passed, 287.5 becomes 287. With 0.9 seconds remaining the result
// is already 0.
int RoundTimeLeft(int phaseSeconds, std::int32_t startMs, std::int32_t nowMs) {
  return static_cast<int>(static_cast<float>(phaseSeconds) - SecondsSince(startMs, nowMs));
}

int RoundTimer::PhaseLength(RoundState phase) {
  if (phase == RoundState::Countdown) return PropertyKeys::CountdownTime;
  if (const auto room = RoomRoundLength()) return *room;
  return ClientContext::Current().Get<RoundLength>().playingSeconds;
}

// An absent key or a value of another type reads as 0, which the range check turns into none.
// PhaseLength then falls back to this client's own length.
std::optional<int> RoundTimer::RoomRoundLength() {
  if (!NetRoom::Current().InRoom()) return std::nullopt;
  const int seconds = RoomExtensions::GetInt(PropertyKeys::RoundLengthKey, 0);
  if (seconds <= 0 || seconds > PropertyKeys::LongestRoundTime) return std::nullopt;
  return seconds;
}

// Zero or a negative number brings back the default length. This changes only the local setting; a
// length already in the room still wins in PhaseLength.
void RoundTimer::SetPlayingSeconds(int seconds) {
  ClientContext::Current().Get<RoundLength>().playingSeconds = seconds > 0 ? seconds : PropertyKeys::RoundTime;
}

RoundTimer* RoundTimer::Instance() { return SceneInstance<RoundTimer>::Get(); }

void RoundTimer::Awake() {
  SceneInstance<RoundTimer>::Set(this);
  LogInfo("Current server time stamp: " + std::to_string(NetConnection::Current().ServerTimestamp()));
}

void RoundTimer::OnEnable() { callbacks_ = NetRoom::Current().AddCallbackTarget(*this); }

void RoundTimer::OnDisable() { callbacks_.Reset(); }

// Without force the write can be held back by the cooldown, and a client that is not master writes
// nothing. The room camera is switched on in either case.
void RoundTimer::StartNewRound() {
  SyncStateChange(RoundState::Playing, false);
  if (RoomProperties* room = RoomProperties::Instance()) room->ResetRoom();
}

void RoundTimer::EndRound() {
  if (!NetRoom::Current().IsMasterClient()) return;
  // A second Countdown write would move the start time and so lengthen the countdown.
  if (RoundPhase == RoundState::Countdown) {
    LogError("Tried to end round when round has already ended");
    return;
  }
  // Forced, because a round may be ended within the cooldown of the write that began it.
  SyncStateChange(RoundState::Countdown, true);
}

// Before the first write the largest float is returned, so the cooldown cannot block that write.
float RoundTimer::TimeSinceLastSet() const {
  if (!lastSetTimeStamp_) return std::numeric_limits<float>::max();
  return static_cast<float>(std::abs(Time::Current().time() - *lastSetTimeStamp_));
}

void RoundTimer::SyncStateChange(RoundState newPhase, bool force) {
  if (!force && TimeSinceLastSet() < SetCooldown) {
    LogInfo("Returning because force = true or not cooled down");
    return;
  }
  NetRoom& room = NetRoom::Current();
  NetConnection& connection = NetConnection::Current();
  if (!room.IsMasterClient()) return;
  // Phase and start time travel in one table, so a new phase is not paired with the old start.
  // RoundPhase is left alone here; it is SetPhase that updates it.
  PropertyTable change;
  change.Set(std::string(PropertyKeys::RoundStateKey), static_cast<std::uint8_t>(newPhase));
  change.Set(std::string(PropertyKeys::RoundStartTimeKey), connection.ServerTimestamp());
  AddRoundLength(change);
  room.SetRoomProperties(change);
  lastSetTimeStamp_ = Time::Current().time();
}

// The room keeps the round length its first master chose, whoever is master later.
void RoundTimer::AddRoundLength(PropertyTable& change) {
  // An absent or out-of-range length is replaced, a valid one is kept.
  if (!RoomRoundLength())
    change.Set(std::string(PropertyKeys::RoundLengthKey),
               std::int32_t{ClientContext::Current().Get<RoundLength>().playingSeconds});
}

void RoundTimer::OnRoomPropertiesUpdate(const PropertyTable& changed) {
  const Value* phase = changed.Find(std::string(PropertyKeys::RoundStateKey));
  // An update without the phase key needs no work here: Update rereads the start time and round
  // length from the room anyway.
  if (!phase) return;
  if (const auto state = RoomPhase(*phase))
    SetPhase(*state);
  else
    LogWarning("Ignoring a round phase that is not a phase: " + phase->ToString());
}

// The time left follows the phase at once, so no listener reads the old phase's time.
void RoundTimer::SetPhase(RoundState phase) {
  RoundPhase = phase;
  RefreshTimeLeft();
  EventHandler::OnPhaseUpdateEvent(phase);
}

void RoundTimer::RefreshTimeLeft() {
  const std::int32_t start = RoomExtensions::GetInt(PropertyKeys::RoundStartTimeKey, 0);
  TimeLeft = RoundTimeLeft(PhaseLength(RoundPhase), start, NetConnection::Current().ServerTimestamp());
}

// A valid phase in the room is adopted by every client, and the master adds the round length if it
// is missing, as it is in a room made by RandomFreeForAllRoom. With no valid phase the master
// starts Playing, while others leave setupTime_ false and try again on the next Update.
void RoundTimer::SetUp() {
  if (const auto phase = RoomPhase(RoomExtensions::GetProperty(PropertyKeys::RoundStateKey))) {
    if (NetRoom::Current().IsMasterClient()) {
      PropertyTable change;
      AddRoundLength(change);
      if (!change.Empty()) NetRoom::Current().SetRoomProperties(change);
    }
    SetPhase(*phase);
    setupTime_ = true;
  } else if (NetRoom::Current().IsMasterClient()) {
    SyncStateChange(RoundState::Playing, false);
    setupTime_ = true;
  } else {
    LogWarning("No phase key property");
  }
}

void RoundTimer::Update() {
  if (!setupTime_) SetUp();
  // SetUp may not have succeeded, and TimeLeft means nothing until there is a phase.
  if (!setupTime_) return;
  RefreshTimeLeft();
  if (NetRoom::Current().IsMasterClient()) MasterUpdate();
}

// Only the end of Playing is handled by time; when Countdown runs out, the next round waits for a
// call to StartNewRound. If the phase still reads Playing on the next frame, the cooldown keeps a
// repeated write from moving the start time.
void RoundTimer::MasterUpdate() {
  if (RoundPhase == RoundState::Playing && TimeLeft <= 0) {
    SyncStateChange(RoundState::Countdown, false);
  } else if (TimeLeft > PhaseLength(RoundPhase) && TimeSinceLastSet() > SetCooldown) {
    const std::string since = !lastSetTimeStamp_ ? "NA" : std::to_string(TimeSinceLastSet());
    LogWarning("Detected Corrupt Time Value: " + std::to_string(TimeLeft) + ", Time Since Last Set value: " + since);
    SyncStateChange(RoundState::Playing, false);
  }
}

}  // namespace brimhold
