/*
 * Walks the binding lists for every device event and writes each match into the VirtualInput, so
 * an input bound twice writes both targets and an unbound one writes nothing. Keys also pass
 * through a held set, which drops repeats and lets key axes be summed afresh. Mouse and controller
 * events go straight through under their own source.
 */
#include "platform/input_device/device_feed.h"

#include <algorithm>

#include "platform/math/scalar.h"

namespace brimhold {

DeviceFeed::DeviceFeed(VirtualInput& input, InputBindings bindings) : input_(input), bindings_(std::move(bindings)) {}

void DeviceFeed::KeyDown(Key key) {
  if (!heldKeys_.insert(key).second) return;
  for (const auto& binding : bindings_.keyButtons)
    if (binding.key == key) input_.PressButton(binding.button, InputSource::Keyboard);
  // Must follow the change to heldKeys_, because the sum is taken from that set.
  RefreshKeyAxes(key);
}

void DeviceFeed::KeyUp(Key key) {
  if (heldKeys_.erase(key) == 0) return;
  for (const auto& binding : bindings_.keyButtons)
    if (binding.key == key) input_.ReleaseButton(binding.button, InputSource::Keyboard);
  RefreshKeyAxes(key);
}

// Every axis the key is bound to gets the sum of its held keys' values.
void DeviceFeed::RefreshKeyAxes(Key changed) {
  for (const auto& binding : bindings_.keyAxes) {
    if (binding.key != changed) continue;
    float sum = 0;
    for (const auto& other : bindings_.keyAxes)
      if (other.axis == binding.axis && heldKeys_.contains(other.key)) sum += other.value;
    // With A at -1 and D at 1, holding both gives 0 and releasing A gives 1; two held keys worth 1
    // each sum to 2, clamped to 1.
    input_.SetAxis(binding.axis, Clamp(sum, -1.0f, 1.0f), InputSource::Keyboard);
  }
}

void DeviceFeed::MouseButtonDown(MouseButton button) {
  for (const auto& binding : bindings_.mouseButtons)
    if (binding.mouseButton == button) input_.PressButton(binding.button, InputSource::Mouse);
}

void DeviceFeed::MouseButtonUp(MouseButton button) {
  for (const auto& binding : bindings_.mouseButtons)
    if (binding.mouseButton == button) input_.ReleaseButton(binding.button, InputSource::Mouse);
}

void DeviceFeed::MouseMotion(Vec2 delta) {
  // Deltas add up: at scale 0.1, moves of 20 and 5 pixels feed 2 + 0.5 = 2.5.
  input_.AddAxisDelta(bindings_.mouseXAxis, delta.x * bindings_.mouseScale, InputSource::Mouse);
  input_.AddAxisDelta(bindings_.mouseYAxis, delta.y * bindings_.mouseScale, InputSource::Mouse);
}

void DeviceFeed::ControllerButtonDown(ControllerButton button) {
  for (const auto& binding : bindings_.controllerButtons)
    if (binding.controllerButton == button) input_.PressButton(binding.button, InputSource::Controller);
}

void DeviceFeed::ControllerButtonUp(ControllerButton button) {
  for (const auto& binding : bindings_.controllerButtons)
    if (binding.controllerButton == button) input_.ReleaseButton(binding.button, InputSource::Controller);
}

// A reading is a position, so it replaces the last value; a negative scale inverts the axis.
void DeviceFeed::ControllerAxisMoved(ControllerAxis axis, float value) {
  for (const auto& binding : bindings_.controllerAxes)
    if (binding.controllerAxis == axis) input_.SetAxis(binding.axis, value * binding.scale, InputSource::Controller);
}

}  // namespace brimhold
