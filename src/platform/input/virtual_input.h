#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/input/gyroscope.h"
#include "platform/input/input_action.h"
#include "platform/input/touch_input.h"

namespace brimhold {

// Who writes an input. Screen is the on-screen controls, Code bots and tests.
enum class InputSource : std::uint8_t { Code, Screen, Keyboard, Mouse, Controller };
inline constexpr std::size_t InputSourceCount = 5;

// The virtual input of one client: named axes and buttons (the game's own are InputAction;
// other names, such as the mouse axes, are free-form) that every device writes into
// and the game reads, plus the touches and the gyroscope.
//
// An axis reads the strongest value any source gives it. A button is held while any source
// holds it. Presses and releases are frame edges: one made before a frame starts, or during
// a frame, is seen by GetButtonDown / GetButtonUp throughout the next frame, so every
// reader in a frame sees the same edges. The edges follow the engine's frame counter, so
// nothing has to advance them. Device pumps feed between frames.
//
// Controller input counts only while the controller flag is on; turning it off drops what
// the controller held.
class VirtualInput {
public:
  static VirtualInput& Current();

  float GetAxis(std::string_view name) const;
  void SetAxis(std::string_view name, float value, InputSource source = InputSource::Code);
  // Adds a per-frame amount (mouse motion): the sum fed during one frame is the source's
  // value throughout the next frame, and 0 after it.
  void AddAxisDelta(std::string_view name, float delta, InputSource source);
  float GetAxis(InputAction axis) const { return GetAxis(ToString(axis)); }
  void SetAxis(InputAction axis, float value, InputSource source = InputSource::Code) {
    SetAxis(ToString(axis), value, source);
  }

  // On-screen controls claim the axis names they write while they are enabled. A name that
  // is already claimed is refused with a log line.
  bool RegisterVirtualAxis(std::string_view name);
  // Frees the name and drops the screen value of the axis.
  void RemoveVirtualAxis(std::string_view name);
  bool IsVirtualAxisRegistered(std::string_view name) const;
  bool RegisterVirtualAxis(InputAction axis) { return RegisterVirtualAxis(ToString(axis)); }
  void RemoveVirtualAxis(InputAction axis) { RemoveVirtualAxis(ToString(axis)); }
  bool IsVirtualAxisRegistered(InputAction axis) const { return IsVirtualAxisRegistered(ToString(axis)); }

  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  void PressButton(std::string_view name, InputSource source = InputSource::Code);
  void ReleaseButton(std::string_view name, InputSource source = InputSource::Code);
  bool GetButton(InputAction button) const { return GetButton(ToString(button)); }
  bool GetButtonDown(InputAction button) const { return GetButtonDown(ToString(button)); }
  bool GetButtonUp(InputAction button) const { return GetButtonUp(ToString(button)); }
  void PressButton(InputAction button, InputSource source = InputSource::Code) {
    PressButton(ToString(button), source);
  }
  void ReleaseButton(InputAction button, InputSource source = InputSource::Code) {
    ReleaseButton(ToString(button), source);
  }

  bool UsingController() const { return usingController_; }
  void SetUsingController(bool on);

  Gyroscope& gyro() { return gyro_; }
  TouchInput& touches() { return touches_; }

private:
  // The last two frames an edge was made in, so a second edge in one frame does not hide
  // the first from the readers of the next frame.
  struct EdgeFrames {
    std::int64_t older = -2, latest = -2;
    void Mark(std::int64_t frame);
    bool SeenIn(std::int64_t frame) const { return older == frame - 1 || latest == frame - 1; }
  };
  struct Axis {
    std::array<float, InputSourceCount> values{};
    std::array<std::int64_t, InputSourceCount> deltaFrames{};
    std::array<bool, InputSourceCount> deltas{};
    bool virtualRegistered = false;
  };
  struct Button {
    std::array<bool, InputSourceCount> held{};
    EdgeFrames down, up;
    bool AnyHeld() const;
  };

  bool Accepts(InputSource source) const { return source != InputSource::Controller || usingController_; }
  float SourceValue(const Axis& axis, std::size_t source, std::int64_t frame) const;
  Axis& AxisNamed(std::string_view name);
  Button& ButtonNamed(std::string_view name);

  std::map<std::string, Axis, std::less<>> axes_;
  std::map<std::string, Button, std::less<>> buttons_;
  bool usingController_ = false;
  Gyroscope gyro_;
  TouchInput touches_;
};

}  // namespace brimhold
