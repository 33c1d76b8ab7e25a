#pragma once

#include <string_view>

namespace brimhold::Utility {

// The game's logging entry points; context names the object an entry is linked to.
void Log(std::string_view message, std::string_view context = {});
void LogWarning(std::string_view message, std::string_view context = {});
void LogError(std::string_view message, std::string_view context = {});

}  // namespace brimhold::Utility
