/*
 * Exercises the container helpers, the logging helpers and the shuffle. The fixture opens a client
 * context and captures its log, so a test can check both the returned or changed container and the
 * entries written on the way. Random order is tested with fixed seeds: once by collecting the
 * orders that come out, and once by comparing against a reference source, to show that each
 * context draws from a source of its own.
 */
#include "util/collection_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/context/client_context.h"
#include "platform/log/log.h"
#include "util/log_utils.h"
#include "util/shuffle.h"

namespace brimhold::utility {
namespace {

class UtilityTest : public ::testing::Test {
protected:
  // The order of these members matters: the scope needs a living context, and the log capture
  // starts once that context is current. Destruction runs in reverse, so the capture ends first.
  ClientContext context_{"utility"};
  ContextScope scope_{context_};
  LogCapture log_;
};

TEST_F(UtilityTest, AddOrChangeAddsThenReplaces) {
  std::map<std::string, int> scores;
  AddOrChange(scores, "a", 1);
  AddOrChange(scores, "a", 2);
  EXPECT_EQ(scores, (std::map<std::string, int>{{"a", 2}}));
}

TEST_F(UtilityTest, AddItemsToDictionaryKeepsTheFirstOfAKey) {
  struct Item {
    int id;
    std::string name;
  };
  const std::vector<Item> items{{1, "rifle"}, {3, "knife"}, {3, "pistol"}};
  std::map<int, Item> byId;
  // Items are taken in order and key 3 occurs twice, so "knife" stays, "pistol" is dropped with a
  // warning, and two entries remain.
  AddItemsToDictionary(byId, items, [](const Item& item) { return item.id; });
  ASSERT_EQ(byId.size(), 2u);
  EXPECT_EQ(byId.at(3).name, "knife");
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Same key exists in dictionary: 3"));
}

TEST_F(UtilityTest, UniqueMergeKeepsFirstAppearances) {
  const std::vector<int> a{3, 0, 1, 3};
  const std::vector<int> b{1, 2, 0};
  // With true, zeros are left out: 3, 0, 1, 3 followed by 1, 2, 0 gives 3, 1, 2. With false, the
  // first 0 keeps its place.
  EXPECT_EQ(UniqueMerge(a, b, true), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(UniqueMerge(a, b, false), (std::vector<int>{3, 0, 1, 2}));
  EXPECT_EQ(UniqueMerge<int>({}, b, true), (std::vector<int>{1, 2}));
}

TEST_F(UtilityTest, IsNullOrEmpty) {
  const std::vector<int> empty;
  const std::vector<int> one{1};
  // The type is spelled out because a template parameter cannot be deduced from nullptr.
  EXPECT_TRUE(IsNullOrEmpty<std::vector<int>>(nullptr));
  EXPECT_TRUE(IsNullOrEmpty(&empty));
  EXPECT_FALSE(IsNullOrEmpty(&one));
}

TEST_F(UtilityTest, LogLinksTheEntryToItsContext) {
  Log("Loading scene.", "GameManager");
  LogError("broken");
  ASSERT_EQ(log_.Entries().size(), 2u);
  EXPECT_EQ(log_.Entries()[0].level, LogLevel::Info);
  EXPECT_EQ(log_.Entries()[0].context, "GameManager");
  EXPECT_EQ(log_.Entries()[1].level, LogLevel::Error);
}

TEST_F(UtilityTest, CorruptNetworkEventLineNamesCodeContentAndSender) {
  LogCorruptNetworkEvent(13, Value(ValueArray{Value(std::int32_t{5}), Value("x")}), 4);
  ASSERT_EQ(log_.Entries().size(), 1u);
  const LogEntry& entry = log_.Entries()[0];
  EXPECT_EQ(entry.level, LogLevel::Error);
  EXPECT_NE(entry.message.find("13"), std::string::npos);
  EXPECT_NE(entry.message.find("player 4"), std::string::npos);
  EXPECT_NE(entry.message.find("\"x\""), std::string::npos) << entry.message;
}

TEST_F(UtilityTest, ShuffleReachesEveryOrderAndKeepsTheItems) {
  SeededRandom random(1234);
  std::set<std::vector<int>> seen;
  // Three items have six orders. With 300 shuffles a fair shuffle practically cannot miss one, and
  // the fixed seed makes the outcome repeatable.
  for (int i = 0; i < 300; ++i) {
    std::vector<int> items{1, 2, 3};
    Shuffle(items, random);
    seen.insert(items);
  }
  // An off-by-one in the swap range would reach only the two rotations.
  EXPECT_EQ(seen.size(), 6u);
  for (const auto& order : seen)
    EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), std::vector<int>{1, 2, 3}.begin()));
  std::vector<int> one{7};
  std::vector<int> none;
  // This overload takes no source and uses the current context's; one item and no items must both
  // pass through unchanged.
  Shuffle(one);
  Shuffle(none);
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST(Shuffle, EachContextHasItsOwnRandomSource) {
  std::vector<int> items(20);
  for (int i = 0; i < 20; ++i) items[i] = i;
  std::vector<int> expected = items;
  SeededRandom reference(5);
  Shuffle(expected, reference);

  ClientContext a("a"), b("b");
  {
    ContextScope scope(a);
    RandomSource::InstallCurrent(std::make_unique<SeededRandom>(5));
  }
  {
    ContextScope scope(b);
    RandomSource::InstallCurrent(std::make_unique<SeededRandom>(5));
    // Drawing in b between seeding a and using it is the point: if the two shared one source,
    // these draws would move it on and a's order would differ from the reference.
    std::vector<int> drawsFromB(50);
    Shuffle(drawsFromB);
  }
  ContextScope scope(a);
  Shuffle(items);
  EXPECT_EQ(items, expected);
}

}  // namespace
}  // namespace brimhold::utility
