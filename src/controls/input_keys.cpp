/*
 * Keeps two on/off preferences for each client and passes them on to its VirtualInput. The public
 * functions all go through Switch, so whichever is called first for a setting creates its key.
 */
#include "controls/input_keys.h"

#include <optional>

#include "platform/context/client_context.h"
#include "platform/input/virtual_input.h"
#include "profile/pref_keys.h"

namespace brimhold {

namespace {

void ApplyController(bool on) { VirtualInput::Current().SetUsingController(on); }
void ApplyGyro(bool on) { VirtualInput::Current().gyro().enabled = on; }

// Lives in the client context; an empty slot means the setting has not been used yet.
struct InputSwitches {
  std::optional<utility::BoolKey> UsingController;
  std::optional<utility::BoolKey> UsingGyro;
};

// The direct call to apply brings the stored value to the input when the key is made. Until then
// the input does not know the preference.
utility::BoolKey& Switch(std::optional<utility::BoolKey>& slot, bool fallback, const char* name, void (*apply)(bool)) {
  if (!slot) {
    slot.emplace(apply, fallback, name);
    apply(slot->Get());
  }
  return *slot;
}

utility::BoolKey& ControllerKey() {
  return Switch(ClientContext::Current().Get<InputSwitches>().UsingController, InputKeys::StartingControllerSetting,
                "controller", ApplyController);
}

utility::BoolKey& GyroKey() {
  return Switch(ClientContext::Current().Get<InputSwitches>().UsingGyro, InputKeys::StartingGyroSetting, "gyro",
                ApplyGyro);
}

}  // namespace

bool InputKeys::UsingController() { return ControllerKey().Get(); }
void InputKeys::SetUsingController(bool on) { ControllerKey().Update(on); }
bool InputKeys::UsingGyro() { return GyroKey().Get(); }
void InputKeys::SetUsingGyro(bool on) { GyroKey().Update(on); }

}  // namespace brimhold
