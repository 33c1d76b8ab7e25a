#include "util/log_utils.h"

#include "platform/log/log.h"

namespace brimhold::Utility {

void Log(std::string_view message, std::string_view context) {
  brimhold::LogInfo(message, context);
}

void LogWarning(std::string_view message, std::string_view context) {
  brimhold::LogWarning(message, context);
}

void LogError(std::string_view message, std::string_view context) {
  brimhold::LogError(message, context);
}

}  // namespace brimhold::Utility
