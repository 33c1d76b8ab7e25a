/*
 * Passes messages on to the platform log and formats the error line for corrupt network events.
 */
#include "util/log_utils.h"

#include <string>

#include "platform/log/log.h"

namespace brimhold::utility {

void Log(std::string_view message, std::string_view context) { brimhold::LogInfo(message, context); }

// The qualified name matters: an unqualified LogWarning would find this function and recurse.
void LogWarning(std::string_view message, std::string_view context) { brimhold::LogWarning(message, context); }

void LogError(std::string_view message, std::string_view context) { brimhold::LogError(message, context); }

void LogCorruptNetworkEvent(std::uint8_t eventCode, const Value& content, int senderId) {
  // The code prints as a number: event 7 from player 3 begins "Corrupt network event 7 from player
  // 3: ".
  brimhold::LogError("Corrupt network event " + std::to_string(eventCode) + " from player " + std::to_string(senderId) +
                     ": " + content.ToString());
}

}  // namespace brimhold::utility
