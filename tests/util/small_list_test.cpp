/*
 * Covers the list's growth, its order under insertion and removal, and its answers to bad
 * requests. Removing or reading something that is not there gives an empty value, while inserting
 * at a bad index is refused with a logged error.
 */
#include "util/small_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

std::vector<int> Items(const SmallList<int>& list) { return {list.begin(), list.end()}; }

TEST(SmallList, GrowsFromEightToSixteenOnTheNinthAdd) {
  SmallList<int> list;
  // Nothing is allocated until the first Add, which makes room for eight.
  EXPECT_EQ(list.Capacity(), 0);
  for (int i = 0; i < 8; ++i) list.Add(i);
  EXPECT_EQ(list.Capacity(), 8);
  list.Add(8);
  EXPECT_EQ(list.Capacity(), 16);
  EXPECT_EQ(list.Count(), 9);
  EXPECT_EQ(Items(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(SmallList, InsertAndRemoveKeepOrder) {
  SmallList<int> list;
  list.Add(2);
  list.AddStart(1);
  // The value comes first, then the index. An index equal to the count appends, giving 1, 2, 3;
  // inserting 9 at index 1 then gives 1, 9, 2, 3.
  list.Insert(3, 2);
  list.Insert(9, 1);
  EXPECT_EQ(Items(list), (std::vector<int>{1, 9, 2, 3}));
  EXPECT_EQ(list.RemoveAt(1), 9);
  EXPECT_EQ(list.RemoveStart(), 1);
  EXPECT_EQ(list.RemoveEnd(), 3);
  EXPECT_EQ(Items(list), (std::vector<int>{2}));
  EXPECT_EQ(list.First(), 2);
  EXPECT_EQ(list.Last(), 2);
}

TEST(SmallList, EmptyAndMissingGiveTheEmptyValue) {
  SmallList<std::string> list;
  EXPECT_EQ(list.RemoveAt(0), "");
  EXPECT_EQ(list.RemoveEnd(), "");
  EXPECT_EQ(list.First(), "");
  EXPECT_EQ(list.Count(), 0);
  list.Add("a");
  EXPECT_EQ(list.Remove("b"), "");
  EXPECT_EQ(list.RemoveAt(5), "");
  EXPECT_EQ(list.RemoveAt(-1), "");
  EXPECT_FALSE(list.Contains("b"));
  EXPECT_EQ(list.Remove("a"), "a");
  EXPECT_EQ(list.Count(), 0);
}

TEST(SmallList, InsertOutsideTheListIsRefused) {
  ClientContext context("list");
  ContextScope scope(context);
  LogCapture log;
  SmallList<int> list;
  // Index 1 is already past the end of an empty list, where only 0 would be valid.
  list.Insert(1, 1);
  list.Insert(1, -1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(SmallList, RemovedSlotIsClearedButClearKeepsTheArray) {
  auto item = std::make_shared<int>(1);
  SmallList<std::shared_ptr<int>> list;
  list.Add(item);
  list.Add(item);
  list.RemoveEnd();
  // Two owners are left: the local variable and the first slot. A third would mean the removed
  // slot still kept the object alive.
  EXPECT_EQ(item.use_count(), 2);  // the freed slot let go of it
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 8);
}

}  // namespace
}  // namespace brimhold
