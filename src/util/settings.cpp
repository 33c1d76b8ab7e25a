/*
 * Reads the player's control settings from the current preference store on each call, so nothing
 * is cached here and a changed value shows at the next read. Each getter passes its own default
 * along; the three sensitivities share one, 35.
 */
#include "util/settings.h"

#include "platform/prefs/pref_store.h"

namespace brimhold::utility {

float Settings::GetTouchSensitivity() {
  return PrefStore::Current().GetFloat(TouchSensitivityKey, GetDefaultSensitivity());
}

float Settings::GetGCSensitivity() {
  return PrefStore::Current().GetFloat(ControllerSensitivityKey, GetDefaultSensitivity());
}

float Settings::GetGySensitivity() {
  return PrefStore::Current().GetFloat(GyroSensitivityKey, GetDefaultSensitivity());
}

float Settings::GetControlsScale() { return PrefStore::Current().GetFloat(ControlsKey, StartingControlsScale); }

bool Settings::GetInvertX() { return PrefStore::Current().GetBool(InvertXKey, StartingInversionX); }

bool Settings::GetInvertY() { return PrefStore::Current().GetBool(InvertYKey, StartingInversionY); }

}  // namespace brimhold::utility
