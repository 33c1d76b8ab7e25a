#pragma once

namespace brimhold {

// The points of a player's score and the plain rules of each mode's scoreboard.
struct Scoring {
  static constexpr int PointsPerKill = 100;
  static constexpr int PointsPerHeadshot = 110;  // in place of PointsPerKill
  static constexpr int PointsPerFlagCapture = 200;

  // What one kill adds to the killer's score.
  static constexpr int KillPoints(bool headshot) { return headshot ? PointsPerHeadshot : PointsPerKill; }

  // Gun game: with this many kills before the next one, whether another step of a ladder of
  // ladderLength weapons lies ahead, and whether the next kill completes it.
  static constexpr bool StepAhead(int kills, int ladderLength) { return kills + 1 < ladderLength; }
  static constexpr bool CompletesLadder(int kills, int ladderLength) { return !StepAhead(kills, ladderLength); }
};

}  // namespace brimhold
