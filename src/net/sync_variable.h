#pragma once

#include <functional>
#include <utility>

#include "net/sync_state.h"
#include "platform/log/log.h"

namespace brimhold {

// Decides once per serialisation tick whether a sampled quantity has to be sent, and which
// value: the last sample that moved at least the error threshold away from the value sent
// before. After getMaxIdleFrames quiet ticks in a row the variable goes idle and stops
// sending.
template <class T> class SyncVariable {
public:
  using ValueAccessor = std::function<T()>;
  using ThresholdAccessor = std::function<float()>;
  using IdleFramesAccessor = std::function<int()>;

  SyncVariable(ValueAccessor value, ThresholdAccessor errorThreshold, IdleFramesAccessor maxIdleFrames)
      : getValue_(std::move(value)),
        getErrorThreshold_(std::move(errorThreshold)),
        getMaxIdleFrames_(std::move(maxIdleFrames)) {}
  virtual ~SyncVariable() = default;

  // Distance between a sample and the held value, in the units of the threshold.
  virtual float GetError(const T& current) const = 0;

  // Samples the value and advances the state; once per serialisation tick.
  void Update() {
    if (!getValue_ || !getErrorThreshold_ || !getMaxIdleFrames_) {
      LogError("SyncVariable is missing an accessor.");
      return;
    }
    const T sample = getValue_();
    // Written as "not at or above" so that a sample with a NaN in it is never held or sent.
    if (!(GetError(sample) >= getErrorThreshold_())) {
      CountQuietTick();
      return;
    }
    numFramesAtRest_ = 0;
    state_ = state_ == SyncState::Idle ? SyncState::BeganMove : SyncState::Moving;
    lastPosition_ = sample;
  }

  bool ShouldSync() const { return state_ != SyncState::Idle; }
  // The held value; this, not the latest sample, is what is sent.
  const T& Position() const { return lastPosition_; }
  bool IsAtRest() const { return numFramesAtRest_ > 1 || state_ == SyncState::Idle; }
  // Sends the held value again on the next ticks (another player joined); the quiet-tick
  // count is kept.
  void Reset() { state_ = SyncState::Moving; }

  SyncState State() const { return state_; }
  int NumFramesAtRest() const { return numFramesAtRest_; }

private:
  void CountQuietTick() {
    if (state_ == SyncState::Idle) return;
    // At or past the limit, so a limit lowered (or set to zero) meanwhile still ends the
    // sending.
    if (++numFramesAtRest_ >= getMaxIdleFrames_()) {
      state_ = SyncState::Idle;
      numFramesAtRest_ = 0;
    }
  }

  SyncState state_ = SyncState::Idle;
  ValueAccessor getValue_;
  ThresholdAccessor getErrorThreshold_;
  IdleFramesAccessor getMaxIdleFrames_;
  T lastPosition_{};
  int numFramesAtRest_ = 0;
};

}  // namespace brimhold
