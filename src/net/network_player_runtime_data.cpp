/*
 * Turns the owner's movement into stream records and turns received records back into a smoothly
 * moving remote player. On the owner, change detectors choose which values a record carries. On a
 * remote client, Receive files each record at the front of the cache, and Update, run per frame,
 * corrects the estimated owner clock, computes a target pose in tempState and moves the object
 * part of the way to it. The target lies between two cached states while the display time is older
 * than the newest one, and is projected beyond it otherwise.
 */
#include "net/network_player_runtime_data.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/math/scalar.h"

namespace brimhold {
namespace {

constexpr float MovingComponent = 0.01f;

// The exact comparison is enough: four zeros are the start value meaning that no rotation has
// arrived, not the result of a calculation.
bool IsZero(const Quat& q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0; }

// Tests each axis by itself, not the length: (0.009, 0.009, 0.009) counts as still although it is
// about 0.016 long. Serves for units per second and for degrees per second.
bool Moves(Vec3 v) {
  return std::abs(v.x) >= MovingComponent || std::abs(v.y) >= MovingComponent || std::abs(v.z) >= MovingComponent;
}

// The value if it was sent, else the last one received; what arrives is kept.
template <class T> T SentOrLast(bool sent, const T& value, T& last) {
  if (sent) last = value;
  return last;
}

int SafeCacheSize(int cacheSize) {
  if (cacheSize >= 2) return cacheSize;
  LogError("NetworkPlayerRuntimeData cache size " + std::to_string(cacheSize) + " is below 2; using 2.");
  return 2;
}

}  // namespace

// The detectors copy the settings pointer and the getters before both parameters are moved into
// data_ and accessors_. Members initialise in the order the class declares them, so declaring
// data_ or accessors_ ahead of the detectors would hand them moved-from values. The lambdas read
// the settings at each call, which lets changed thresholds act at once; the cache size is fixed
// here.
NetworkPlayerRuntimeData::NetworkPlayerRuntimeData(std::shared_ptr<const NetworkPlayerData> settings,
                                                   NetworkPlayerAccessors access, int cacheSize, int rate)
    : cache(static_cast<std::size_t>(SafeCacheSize(cacheSize))),
      syncedRotation(
          access.getRotation, [d = settings] { return d->AngleChangeSyncThreshold; },
          [d = settings] { return d->MaxIdleFrames; }),
      syncedPosition(
          access.getPosition, [d = settings] { return d->PositionChangeSyncThreshold; },
          [d = settings] { return d->MaxIdleFrames; }),
      syncedVelocity(
          access.getVelocity, [d = settings] { return d->VelocityChangeSyncThreshold; },
          [d = settings] { return d->MaxIdleFrames; }),
      data_(std::move(settings)),
      accessors_(std::move(access)),
      sendRate_(rate) {}

PlayerStreamMovement NetworkPlayerRuntimeData::SampleMovement(float timestamp) {
  syncedPosition.Update();
  syncedRotation.Update();
  syncedVelocity.Update();
  PlayerStreamMovement movement;
  movement.timestamp = timestamp;
  // A value left out keeps its default in the record; the missing flag tells the receiver to
  // ignore it.
  if (syncedPosition.ShouldSync()) {
    movement.flags |= NetworkPlayerState::SyncPosMask;
    movement.position = syncedPosition.Position();
  }
  if (syncedRotation.ShouldSync()) {
    movement.flags |= NetworkPlayerState::SyncRotMask;
    movement.rotation = syncedRotation.Position();
  }
  if (syncedVelocity.ShouldSync()) {
    movement.flags |= NetworkPlayerState::SyncVelocityMask;
    movement.velocity = syncedVelocity.Position();
  }
  return movement;
}

void NetworkPlayerRuntimeData::Reset() {
  syncedPosition.Reset();
  syncedRotation.Reset();
  syncedVelocity.Reset();
}

void NetworkPlayerRuntimeData::Deserialize(NetStream& stream, double now) {
  PlayerStreamMovement movement;
  if (ReadPlayerStream(stream, movement)) Receive(movement, now);
}

void NetworkPlayerRuntimeData::Receive(const PlayerStreamMovement& movement, double now) {
  if (firstReceivedMessageZeroTime < 0) firstReceivedMessageZeroTime = now;
  // The oldest entry is reused and becomes the most recent whatever its timestamp: the
  // arrival order is trusted.
  cache.splice(cache.begin(), cache, std::prev(cache.end()));
  // Stops at the cache size: with 30 entries, the 31st update overwrites the oldest state and the
  // count stays 30.
  filledStates_ = std::min(filledStates_ + 1, CacheCount());
  NetworkPlayerState& state = cache.front();
  state.timestamp = movement.timestamp;
  state.position = SentOrLast(movement.Has(NetworkPlayerState::SyncPosMask), movement.position, lastReceivedPosition);
  state.rotation = ReceivedRotation(movement);
  state.velocity =
      SentOrLast(movement.Has(NetworkPlayerState::SyncVelocityMask), movement.velocity, lastReceivedVelocity);
  // Counts up to one second's worth of updates and stops there. Until then CorrectOwnerTime takes
  // the newest timestamp directly instead of drifting towards it.
  if (receivedStatesCounter_ < sendRate_) ++receivedStatesCounter_;
}

Quat NetworkPlayerRuntimeData::ReceivedRotation(const PlayerStreamMovement& movement) {
  const bool sent = movement.Has(NetworkPlayerState::SyncRotMask);
  // The fallback below is not stored, so each state that arrives before the first rotation asks
  // the object again.
  if (sent || !IsZero(lastReceivedRotation)) return SentOrLast(sent, movement.rotation, lastReceivedRotation);
  // No rotation has arrived yet: keep the one the object has rather than four zeros.
  const Quat current = accessors_.getRotation ? accessors_.getRotation() : Quat::Identity();
  return IsZero(current) ? Quat::Identity() : current;
}

void NetworkPlayerRuntimeData::Update(double now, float dt) {
  // Before the first state the blank start states would pull the player to the origin.
  if (filledStates_ == 0) return;
  if (accessors_.setVelocity) accessors_.setVelocity(lastReceivedVelocity);
  CorrectOwnerTime(now, dt);
  // Extrapolation adds to tempState frame after frame, so it must survive between extrapolated
  // frames.
  if (!extrapolatedLastFrame) tempState.Reset();
  triedToExtrapolateTooFar = false;
  // With the owner clock at 50.00 and 0.12 back time, t is 49.88: a newest state of 49.90 means
  // interpolating, one of 49.85 extrapolating.
  const float t = static_cast<float>(approximateNetworkTimeOnOwner(now) - data_->interpolationBackTime);
  if (t < MostRecentState().timestamp) {
    Interpolate(t);
    extrapolatedLastFrame = false;
  } else {
    triedToExtrapolateTooFar = !Extrapolate(t, dt);
    extrapolatedLastFrame = true;
  }
  // When extrapolation gives up, the object keeps the pose it has.
  if (!triedToExtrapolateTooFar) MoveTowards(tempState);
}

void NetworkPlayerRuntimeData::CorrectOwnerTime(double now, float dt) {
  const double ts = MostRecentState().timestamp;
  const double est = approximateNetworkTimeOnOwner(now);
  const double error = std::abs(est - ts);
  const double step = static_cast<double>(data_->timeCorrectionSpeed) * dt;
  // Drifts only when the error is at least one step, enough updates have come and the error is
  // within the snap threshold; otherwise the clock jumps to the timestamp. At speed 0.1 and dt
  // 0.02 the step is 0.002, so an estimate of 50.100 against 50.000 becomes 50.098.
  const bool drift = !(error < step) && receivedStatesCounter_ >= sendRate_ && !(error > data_->snapTimeThreshold);
  const double ownerTime = !drift ? ts : ts > est ? est + step : est - step;
  SetApproximateNetworkTimeOnOwner(ownerTime, now);
}

// Needs at least one received state, which Update checks first. Walks from the newest to the first
// state not later than t. With states 10.3, 10.2 and 10.1 and t 10.13, b is 10.1 and a is 10.2;
// the span is -0.1 and the fraction 0.7, counted from newer to older.
void NetworkPlayerRuntimeData::Interpolate(float t) {
  // Only received states take part: past them lie the blank start states.
  const auto filledEnd = std::next(cache.begin(), filledStates_);
  auto b = cache.begin();
  while (b != filledEnd && b->timestamp > t) ++b;
  // t is older than all received states: the oldest is used, and the clamped interpolation does
  // not go past it.
  if (b == filledEnd) b = std::prev(filledEnd);
  const auto a = b == cache.begin() ? b : std::prev(b);
  const float span = b->timestamp - a->timestamp;
  // Equal neighbouring timestamps (or a == b) would divide by zero: show the newer state.
  const float fraction = span != 0 ? (t - a->timestamp) / span : 0.0f;
  tempState.AssignLerp(*a, *b, fraction);
}

Vec3 NetworkPlayerRuntimeData::AngularVelocity() const {
  const NetworkPlayerState& latest = MostRecentState();
  const NetworkPlayerState& previous = filledStates_ > 1 ? PreviousState() : latest;
  const float span = latest.timestamp - previous.timestamp;
  // Covers a single received state, compared with itself, as well as two states with equal
  // timestamps.
  if (span == 0) return {};
  const Vec3 euler = (latest.rotation * Quat::Inverse(previous.rotation)).EulerAngles();
  // Angles are taken as signed turns, so 350 degrees over 0.1 seconds counts as -100 degrees per
  // second, not 3500.
  return Vec3{DeltaAngle(0, euler.x), DeltaAngle(0, euler.y), DeltaAngle(0, euler.z)} * (1.0f / span);
}

bool NetworkPlayerRuntimeData::Extrapolate(float t, float dt) {
  const NetworkPlayerState& latest = MostRecentState();
  // tempState keeps the timestamp of the state it was copied from, so a newer arrival restarts the
  // projection from that state.
  if (!extrapolatedLastFrame || tempState.timestamp < latest.timestamp) {
    tempState.Copy(latest);
    timeSpentExtrapolating = 0;
  }
  tempState.angularVelocity = AngularVelocity();
  // Tested before this frame's step is added, so the frame that crosses the limit is still shown.
  if (data_->useExtrapolationTimeLimit && timeSpentExtrapolating > data_->extrapolationTimeLimit) return false;
  const bool moving = Moves(tempState.velocity);
  const bool turning = Moves(tempState.angularVelocity);
  if (!moving && !turning) return false;
  // The first step covers the whole gap from the state to t, for example 0.03 from 49.85 to 49.88;
  // later ones add just the frame time.
  const float step = timeSpentExtrapolating != 0 ? dt : t - tempState.timestamp;
  timeSpentExtrapolating += step;
  if (moving) {
    tempState.position = tempState.position + tempState.velocity * step;
    if (turning) {
      const Vec3 spin = tempState.angularVelocity;
      tempState.rotation = Quat::AngleAxis(step * spin.Magnitude(), spin) * tempState.rotation;
    }
  }
  return !(data_->useExtrapolationDistanceLimit &&
           Vec3::Distance(tempState.position, latest.position) >= data_->extrapolationDistanceLimit);
}

// The smoothed pose goes to the object alone and never back into tempState, so smoothing does not
// disturb the projection. Nothing moves unless all four accessors are set.
void NetworkPlayerRuntimeData::MoveTowards(const NetworkPlayerState& target) {
  if (!accessors_.getPosition || !accessors_.setPosition || !accessors_.getRotation || !accessors_.setRotation) return;
  const Vec3 position = accessors_.getPosition();
  float positionStep = data_->positionLerpSpeed;
  if (data_->snapPositionThreshold != 0 && Vec3::Distance(position, target.position) > data_->snapPositionThreshold)
    positionStep = 1;
  accessors_.setPosition(Vec3::Lerp(position, target.position, positionStep));

  const Quat rotation = accessors_.getRotation();
  float rotationStep = data_->rotationLerpSpeed;
  if (data_->snapRotationThreshold != 0 && Quat::Angle(rotation, target.rotation) > data_->snapRotationThreshold)
    rotationStep = 1;
  accessors_.setRotation(Quat::Lerp(rotation, target.rotation, rotationStep));
}

}  // namespace brimhold
