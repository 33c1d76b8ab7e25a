/*
 * Hands links to the current device services and returns their result.
 */
#include "util/misc.h"

#include "platform/services/device_services.h"

namespace brimhold {

bool Misc::OpenURL(std::string_view url) { return DeviceServices::Current().OpenURL(url); }

}  // namespace brimhold
