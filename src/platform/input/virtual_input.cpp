/*
 * Keeps one value per input source for each named axis and one held flag per source for each
 * button, and merges them on reading. An axis reads as its strongest source; a button is held
 * while some source holds it. Writes mark press and release edges with the frame number, which
 * readers compare with the current frame, so nothing needs resetting between frames. Reading an
 * unknown name creates no entry.
 */
#include "platform/input/virtual_input.h"

#include <cmath>
#include <string>

#include "platform/context/client_context.h"
#include "platform/engine/clock.h"
#include "platform/log/log.h"

namespace brimhold {

namespace {

std::size_t Slot(InputSource source) { return static_cast<std::size_t>(source); }
std::int64_t Frame() { return Time::Current().frameCount(); }

}  // namespace

VirtualInput& VirtualInput::Current() { return ClientContext::Current().Get<VirtualInput>(); }

void VirtualInput::EdgeFrames::Mark(std::int64_t frame) {
  // Several edges in one frame count as one, so the older slot keeps an earlier, different frame.
  if (latest == frame) return;
  older = latest;
  latest = frame;
}

bool VirtualInput::Button::AnyHeld() const {
  for (bool each : held)
    if (each) return true;
  return false;
}

VirtualInput::Axis& VirtualInput::AxisNamed(std::string_view name) {
  auto it = axes_.find(name);
  if (it == axes_.end()) it = axes_.emplace(std::string(name), Axis{}).first;
  return it->second;
}

VirtualInput::Button& VirtualInput::ButtonNamed(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
  return it->second;
}

float VirtualInput::SourceValue(const Axis& axis, std::size_t source, std::int64_t frame) const {
  if (!axis.deltas[source]) return axis.values[source];
  // A delta counts only in the frame after it was fed: 3 and 2 fed in frame 10 read 5 in frame 11
  // and 0 in frame 12.
  return axis.deltaFrames[source] == frame - 1 ? axis.values[source] : 0.0f;
}

float VirtualInput::GetAxis(std::string_view name) const {
  const auto it = axes_.find(name);
  if (it == axes_.end()) return 0;
  const std::int64_t frame = Frame();
  float strongest = 0;
  for (std::size_t source = 0; source < InputSourceCount; ++source) {
    if (!Accepts(static_cast<InputSource>(source))) continue;
    const float value = SourceValue(it->second, source, frame);
    // Size decides, not sign: -0.8 beats 0.5. On a tie the earlier source stays.
    if (std::fabs(value) > std::fabs(strongest)) strongest = value;
  }
  return strongest;
}

void VirtualInput::SetAxis(std::string_view name, float value, InputSource source) {
  if (!Accepts(source)) return;
  if (!std::isfinite(value)) {
    LogWarning("Input axis value refused: not finite: " + std::string(name));
    return;
  }
  Axis& axis = AxisNamed(name);
  // The slot now holds a lasting value, which stays until it is written again, unlike a delta.
  axis.deltas[Slot(source)] = false;
  axis.values[Slot(source)] = value;
}

void VirtualInput::AddAxisDelta(std::string_view name, float delta, InputSource source) {
  if (!Accepts(source) || !std::isfinite(delta)) return;
  Axis& axis = AxisNamed(name);
  const std::size_t slot = Slot(source);
  const std::int64_t frame = Frame();
  // The sum starts afresh in a new frame, or when the slot held a lasting value.
  if (!axis.deltas[slot] || axis.deltaFrames[slot] != frame) axis.values[slot] = 0;
  axis.deltas[slot] = true;
  axis.deltaFrames[slot] = frame;
  axis.values[slot] += delta;
}

bool VirtualInput::RegisterVirtualAxis(std::string_view name) {
  Axis& axis = AxisNamed(name);
  if (axis.virtualRegistered) {
    LogError("Virtual axis " + std::string(name) + " is already registered.");
    return false;
  }
  axis.virtualRegistered = true;
  return true;
}

void VirtualInput::RemoveVirtualAxis(std::string_view name) {
  const auto it = axes_.find(name);
  if (it == axes_.end()) return;
  it->second.virtualRegistered = false;
  // Only the screen's value is cleared; other devices keep theirs, and the name can be registered
  // again.
  it->second.values[Slot(InputSource::Screen)] = 0;
}

bool VirtualInput::IsVirtualAxisRegistered(std::string_view name) const {
  const auto it = axes_.find(name);
  return it != axes_.end() && it->second.virtualRegistered;
}

bool VirtualInput::GetButton(std::string_view name) const {
  const auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.AnyHeld();
}

bool VirtualInput::GetButtonDown(std::string_view name) const {
  const auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down.SeenIn(Frame());
}

bool VirtualInput::GetButtonUp(std::string_view name) const {
  const auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.up.SeenIn(Frame());
}

void VirtualInput::PressButton(std::string_view name, InputSource source) {
  if (!Accepts(source)) return;
  Button& button = ButtonNamed(name);
  if (button.held[Slot(source)]) return;
  // Tested before the flag is set, so only the first source to hold the button marks a press; a
  // second one adds no edge.
  if (!button.AnyHeld()) button.down.Mark(Frame());
  button.held[Slot(source)] = true;
}

void VirtualInput::ReleaseButton(std::string_view name, InputSource source) {
  const auto it = buttons_.find(name);
  // Unlike a press, a release is taken without asking Accepts, so a source that is no longer
  // accepted can still let go.
  if (it == buttons_.end() || !it->second.held[Slot(source)]) return;
  it->second.held[Slot(source)] = false;
  if (!it->second.AnyHeld()) it->second.up.Mark(Frame());
}

void VirtualInput::SetUsingController(bool on) {
  if (on == usingController_) return;
  if (!on) {
    // Going through ReleaseButton marks the release edge when no other source holds the button.
    // The axes are zeroed as well, so a tilted stick leaves no old value behind.
    for (auto& [name, button] : buttons_)
      if (button.held[Slot(InputSource::Controller)]) ReleaseButton(name, InputSource::Controller);
    for (auto& [name, axis] : axes_) axis.values[Slot(InputSource::Controller)] = 0;
  }
  usingController_ = on;
}

}  // namespace brimhold
