#pragma once

#include <cstdint>
#include <string_view>

#include "platform/net/value.h"

namespace brimhold::utility {

// The game's logging entry points; context names the object an entry is linked to.
void Log(std::string_view message, std::string_view context = {});
void LogWarning(std::string_view message, std::string_view context = {});
void LogError(std::string_view message, std::string_view context = {});

// One error line naming a received network event whose payload had the wrong shape.
void LogCorruptNetworkEvent(std::uint8_t eventCode, const Value& content, int senderId);

}  // namespace brimhold::utility
