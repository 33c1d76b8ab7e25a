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
      : getValue(std::move(value)),
        getErrorThreshold(std::move(errorThreshold)),
        getMaxIdleFrames(std::move(maxIdleFrames)) {}
  virtual ~SyncVariable() = default;

  // Distance between a sample and the held value, in the units of the threshold.
  virtual float GetError(const T& current) const = 0;

  // Samples the value and advances the state; once per serialisation tick.
  void Update() {
    if (!getValue || !getErrorThreshold || !getMaxIdleFrames) {
      LogError("SyncVariable is missing an accessor.");
      return;
    }
    const T sample = getValue();
    // Written as "not at or above" so that a sample with a NaN in it is never held or sent.
    if (!(GetError(sample) >= getErrorThreshold())) {
      CountQuietTick();
      return;
    }
    numFramesAtRest = 0;
    state = state == SyncState::Idle ? SyncState::BeganMove : SyncState::Moving;
    lastPosition = sample;
  }

  bool ShouldSync() const { return state != SyncState::Idle; }
  // The held value; this, not the latest sample, is what is sent.
  const T& Position() const { return lastPosition; }
  bool IsAtRest() const { return numFramesAtRest > 1 || state == SyncState::Idle; }
  // Sends the held value again on the next ticks (another player joined); the quiet-tick
  // count is kept.
  void Reset() { state = SyncState::Moving; }

  SyncState State() const { return state; }
  int NumFramesAtRest() const { return numFramesAtRest; }

private:
  void CountQuietTick() {
    if (state == SyncState::Idle) return;
    // At or past the limit, so a limit lowered (or set to zero) meanwhile still ends the
    // sending.
    if (++numFramesAtRest >= getMaxIdleFrames()) {
      state = SyncState::Idle;
      numFramesAtRest = 0;
    }
  }

  SyncState state = SyncState::Idle;
  ValueAccessor getValue;
  ThresholdAccessor getErrorThreshold;
  IdleFramesAccessor getMaxIdleFrames;
  T lastPosition{};
  int numFramesAtRest = 0;
};

}  // namespace brimhold
