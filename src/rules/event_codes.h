#pragma once

#include <cstdint>

namespace brimhold {

// Codes of the custom events clients raise for each other through the network service.
// The records the events carry are declared in rules/event_payloads.h.
struct EventCodes {
  static constexpr std::uint8_t Chat = 3;
  static constexpr std::uint8_t DeployKit = 4;
  static constexpr std::uint8_t Damage = 13;
  static constexpr std::uint8_t Kill = 15;
  static constexpr std::uint8_t VoteStart = 23;
  static constexpr std::uint8_t VoteEnd = 25;
  static constexpr std::uint8_t SendAlreadyVotedData = 28;
  static constexpr std::uint8_t KillFeedMessage = 53;
};

}  // namespace brimhold
