#pragma once

#include <optional>

namespace brimhold {

// When a sniper scope's overlay changes: an aim toggle takes effect only once the weapon had
// its aim time to come up (or go down), and a newer toggle replaces a pending one. The scope
// component feeds it aim toggles and polls it each frame with the game time.
class ScopeOverlayToggle {
public:
  void Reset() {
    pending_ = false;
    aimed_ = false;
  }

  void OnAimToggle(float now, float aimTime, bool aimed) {
    nextShowTime_ = now + aimTime;
    aimed_ = aimed;
    pending_ = true;
  }

  // The aim state to apply now (overlay shown exactly when aimed, the hidden objects shown
  // exactly when not), once per toggle; nothing while none is due.
  std::optional<bool> Poll(float now) {
    if (!pending_ || now <= nextShowTime_) return std::nullopt;
    pending_ = false;
    return aimed_;
  }

private:
  float nextShowTime_ = 0.0f;
  bool aimed_ = false;
  bool pending_ = false;
};

}  // namespace brimhold
