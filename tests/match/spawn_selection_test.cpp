#include "match/spawn_selection.h"

#include <gtest/gtest.h>

namespace brimhold {
namespace {

// Points on a line, 100 m apart: 0, 100, 200, 300.
SpawnChoiceInput Line() {
  SpawnChoiceInput input;
  input.allPoints = {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}};
  return input;
}

// Always the last candidate, so a test sees the whole candidate list's size.
std::size_t Last(std::size_t count) { return count - 1; }

TEST(SpawnSelection, ChoosesByTheEnemyBand) {
  struct Case {
    const char* name;
    std::vector<Vec3> enemies;
    std::vector<std::size_t> preferred;
    std::size_t expected;
  };
  const Case cases[] = {
      // No enemy: any point of the map, the side's group ignored.
      {"no enemy", {}, {0}, 3},
      // Enemy at 0: points 100 (100 m) is in the band (65..200); 200 and 300 are not (200 is
      // not strictly less than 200, 300 too far); 0 too near.
      {"band", {{0, 0, 0}}, {}, 1},
      // A preferred acceptable point wins over the other acceptable ones.
      {"preferred", {{150, 0, 0}}, {0}, 0},
      // No point in the band: the one whose nearest out-of-band enemy is farthest; 100 and
      // 200 both have theirs at 200 m, and the earlier wins.
      {"fallback", {{0, 0, 0}, {300, 0, 0}}, {}, 1},
      // An enemy too far from every point leaves none acceptable: the farthest is taken.
      {"far enemy", {{-250, 0, 0}}, {1}, 3},
  };
  for (const Case& c : cases) {
    SpawnChoiceInput input = Line();
    input.enemies = c.enemies;
    input.preferred = c.preferred;
    EXPECT_EQ(ChooseSpawnPoint(input, Last), c.expected) << c.name;
  }
}

TEST(SpawnSelection, FallbackTiesGoToTheEarlierPoint) {
  SpawnChoiceInput input;
  input.allPoints = {{-10, 0, 0}, {10, 0, 0}};
  input.enemies = {{0, 0, 0}};
  EXPECT_EQ(ChooseSpawnPoint(input, Last), 0u);
}

}  // namespace
}  // namespace brimhold
