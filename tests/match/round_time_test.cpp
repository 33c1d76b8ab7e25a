/*
 * Checks the round clock's arithmetic: the seconds left are the length of the phase minus the time
 * between two 32-bit millisecond stamps. The table covers time running out, stamps that wrap and a
 * start that lies ahead of now. The second test changes the playing length and sets it back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "match/round_timer.h"
#include "platform/context/client_context.h"

namespace brimhold {
namespace {

// Keeps the low 32 bits by going through the unsigned type. A time 1000 ms past the largest int32
// becomes -2147482649, as a wrapped stamp does.
std::int32_t Wire(std::int64_t ms) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms)); }

TEST(RoundTime, TimeLeftFromTheRoomsStartTime) {
  ClientContext context;
  ContextScope scope(context);
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    RoundState phase;
    std::int64_t start, now;  // milliseconds, taken modulo 2^32 as the server sends them
    int left;
  };
  // Playing lasts 600 s and Countdown 15 s. Fractions are cut towards zero: 601.5 s into a round
  // leaves -1.5, read as -1, and 1.5 s across the wrap leaves 598.5, read as 598.
  const Case cases[] = {
      {RoundState::Playing, 5'000, 6'000, 599},
      {RoundState::Playing, 0, 600'000, 0},
      {RoundState::Playing, 0, 601'500, -1},  // keeps counting below zero
      {RoundState::Countdown, 10'000, 12'000, 13},
      {RoundState::Countdown, 0, 20'000, -5},
      {RoundState::Playing, kMax - 500, kMax - 500 + 1'500, 598},  // across the wrap
      {RoundState::Playing, 10'000, 0, 610},                       // a start in the future: too long
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundTimeLeft(RoundTimer::PhaseLength(c.phase), Wire(c.start), Wire(c.now)), c.left)
        << c.start << " " << c.now;
}

TEST(RoundTime, AClientMayBeGivenAShorterRound) {
  ClientContext context;
  ContextScope scope(context);
  RoundTimer::SetPlayingSeconds(30);
  EXPECT_EQ(RoundTimer::PhaseLength(RoundState::Playing), 30);
  EXPECT_EQ(RoundTimer::PhaseLength(RoundState::Countdown), 15);
  // Zero takes the override off and brings the normal length back; it does not make a round of no
  // length.
  RoundTimer::SetPlayingSeconds(0);
  EXPECT_EQ(RoundTimer::PhaseLength(RoundState::Playing), 600);
}

}  // namespace
}  // namespace brimhold
