#pragma once

#include <functional>

namespace brimhold {

// The anti-cheat detectors of a client context. Started with the game's reaction; a detector
// that finds tampering reports it here, and the reaction runs once per report. Until started
// a report is only logged.
class CheatDetectors {
public:
  using Reaction = std::function<void()>;

  // The detectors of the current client context.
  static CheatDetectors& Current();

  void Start(Reaction onDetected);
  bool Started() const { return static_cast<bool>(onDetected_); }
  // Called by a detector that fired.
  void Report();

private:
  Reaction onDetected_;
};

}  // namespace brimhold
