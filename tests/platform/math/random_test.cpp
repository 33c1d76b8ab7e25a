/*
 * Checks that seeded random sources are repeatable, keep to their ranges, and are held separately
 * by each context.
 */
#include "platform/math/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/context/client_context.h"

namespace brimhold {
namespace {

TEST(MathRandom, SameSeedSameDraws) {
  SeededRandom a(42), b(42), c(43);
  std::vector<float> fromA, fromB, fromC;
  for (int i = 0; i < 20; ++i) {
    // Float and integer draws are mixed, so both kinds must repeat for the sequences to match.
    fromA.push_back(a.Range(-5.0f, 5.0f) + a.Range(0, 1000));
    fromB.push_back(b.Range(-5.0f, 5.0f) + b.Range(0, 1000));
    fromC.push_back(c.Range(-5.0f, 5.0f) + c.Range(0, 1000));
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromC);
}

TEST(MathRandom, DrawsStayInTheirRanges) {
  SeededRandom random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // The upper bound is exclusive for integers, leaving -2 to 2, the five values counted below.
    // The float range may include its end.
    const int n = random.Range(-2, 3);
    ASSERT_GE(n, -2);
    ASSERT_LT(n, 3);
    seen.insert(n);
    const float f = random.Range(-0.1f, 0.3f);
    ASSERT_GE(f, -0.1f);
    ASSERT_LE(f, 0.3f);
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(random.Range(4, 4), 4);  // empty range
  // A reversed range gives its first bound, as an empty one does.
  EXPECT_EQ(random.Range(4, -1), 4);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  // The span of nearly 2^32 does not fit an int, so it must be worked out in a wider or unsigned
  // type. The lowest int is written as a subtraction because 2147483648 is no int literal.
  const int wide = random.Range(-2147483647 - 1, 2147483647);
  EXPECT_LT(wide, 2147483647);
}

TEST(MathRandom, EachContextHasItsOwnReplaceableSource) {
  ClientContext a("a"), b("b");
  std::vector<int> inA, inB;
  {
    ContextScope scope(a);
    // Both contexts get the same seed, but b draws before a does. A shared source would give a
    // different numbers.
    RandomSource::InstallCurrent(std::make_unique<SeededRandom>(5));
  }
  {
    ContextScope scope(b);
    RandomSource::InstallCurrent(std::make_unique<SeededRandom>(5));
    for (int i = 0; i < 10; ++i) inB.push_back(RandomSource::Current().Range(0, 1000000));
  }
  {
    ContextScope scope(a);
    for (int i = 0; i < 10; ++i) inA.push_back(RandomSource::Current().Range(0, 1000000));
  }
  EXPECT_EQ(inA, inB);  // b's draws did not advance a's source
}

}  // namespace
}  // namespace brimhold
