/*
 * Checks property tables and the text form of values on small inputs built in place. The table
 * tests rest on two rules that the rest of the format depends on: a key is its type plus its
 * value, and entries keep the order in which they were first set. The text tests compare ToString
 * with exact strings, so a change in punctuation, escaping or cut-off shows up here.
 */
#include "platform/net/value.h"

#include <limits>

#include <gtest/gtest.h>

#include "platform/net/nest.h"

namespace brimhold {
namespace {

TEST(PropertyTable, SetReplacesInPlaceAndKeepsOrder) {
  PropertyTable table;
  table.Set("a", std::int32_t{1});
  table.Set(std::uint8_t{1}, "x");
  // The second Set of "a" overwrites entry 0 instead of appending, so the size stays 2. Once "a"
  // is removed, the byte key moves up to index 0.
  table.Set("a", std::int32_t{2});
  ASSERT_EQ(table.Size(), 2u);
  EXPECT_EQ(table.Entries()[0].key, PropertyKey("a"));
  EXPECT_EQ(table.Entries()[0].value, Value(std::int32_t{2}));
  EXPECT_TRUE(table.Remove("a"));
  EXPECT_FALSE(table.Remove("a"));
  EXPECT_FALSE(table.Contains("a"));
  EXPECT_EQ(table.Entries()[0].key, PropertyKey(std::uint8_t{1}));
}

TEST(PropertyTable, KeysAreTyped) {
  PropertyTable table;
  table.Set(std::uint8_t{2}, "byte");
  table.Set(std::int32_t{2}, "int");
  table.Set("2", "string");
  EXPECT_EQ(table.Size(), 3u);
  EXPECT_EQ(*table.Find(std::int32_t{2}), Value("int"));
  EXPECT_EQ(table.Find(std::uint8_t{3}), nullptr);
  // Byte and int keys carry a prefix in text so that 2 as a byte, 2 as an int and "2" can be told
  // apart; string keys stand bare.
  EXPECT_EQ(PropertyKey(std::uint8_t{2}).ToString(), "b:2");
  EXPECT_EQ(PropertyKey(std::int32_t{-2}).ToString(), "i:-2");
  EXPECT_EQ(PropertyKey("Team").ToString(), "Team");
}

TEST(PropertyTable, MergeLetsTheOtherWin) {
  PropertyTable mine, theirs;
  mine.Set("Kills", std::int32_t{1});
  mine.Set("Team", std::int32_t{0});
  theirs.Set("Kills", std::int32_t{2});
  theirs.Set("Deaths", std::int32_t{5});
  mine.Merge(theirs);
  EXPECT_EQ(mine.Size(), 3u);
  EXPECT_EQ(*mine.Find("Kills"), Value(std::int32_t{2}));
  EXPECT_EQ(mine.Entries()[2].key, PropertyKey("Deaths"));
  // Merging a table into itself finds each key already there, so nothing is appended while its
  // entries are being walked.
  mine.Merge(mine);
  EXPECT_EQ(mine.Size(), 3u);
}

TEST(PropertyTable, EqualityIgnoresOrderButNotTypes) {
  PropertyTable a, b, c;
  a.Set("x", std::int32_t{1});
  a.Set("y", true);
  b.Set("y", true);
  b.Set("x", std::int32_t{1});
  c.Set("x", std::uint8_t{1});
  c.Set("y", true);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(Value(std::uint8_t{1}), Value(std::int32_t{1}));
}

TEST(PropertyTable, FromDistinctEntriesRefusesRepeatedKeys) {
  std::vector<PropertyTable::Entry> entries = {{"a", std::int32_t{1}}, {std::uint8_t{1}, true}, {"a", std::int32_t{2}}};
  const PropertyKey* duplicate = PropertyTable::FindDuplicateKey(entries);
  // The result points into the vector at the later of the two equal keys, so it must be used
  // before the vector changes, as pop_back does below.
  EXPECT_EQ(duplicate, &entries[2].key);
  EXPECT_FALSE(PropertyTable::FromDistinctEntries(std::move(entries)));
  EXPECT_EQ(entries.size(), 3u);  // left for the caller to name the key

  entries.pop_back();
  EXPECT_EQ(PropertyTable::FindDuplicateKey(entries), nullptr);
  // Success consumes the entries, so the comparison needs a copy taken before the move.
  const std::vector<PropertyTable::Entry> copy = entries;
  const std::optional<PropertyTable> table = PropertyTable::FromDistinctEntries(std::move(entries));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Entries(), copy);
}

TEST(PropertyTable, FindsTheFirstRepeatInLargeTables) {
  std::vector<PropertyTable::Entry> entries;
  for (std::int32_t i = 0; i < 100; ++i) entries.push_back({i, nullptr});
  EXPECT_EQ(PropertyTable::FindDuplicateKey(entries), nullptr);
  entries.push_back({std::int32_t{70}, nullptr});
  entries.push_back({std::int32_t{5}, nullptr});
  // A string "5" is a new key beside the int 5 and must not count as a repeat.
  entries.push_back({"5", nullptr});
  const PropertyKey* duplicate = PropertyTable::FindDuplicateKey(entries);
  EXPECT_EQ(duplicate, &entries[100].key);  // 70 repeats before 5 does
}

TEST(ValueText, ReadsLikeTheValue) {
  PropertyTable table;
  table.Set(std::uint8_t{2}, std::uint8_t{7});
  table.Set("name", "x");
  const Value value = ValueArray{std::int32_t{1},
                                 "a",
                                 2.0f,
                                 Vec2(1, -0.5f),
                                 nullptr,
                                 false,
                                 std::vector<std::int32_t>{1, 2},
                                 std::vector<std::string>{"q"},
                                 table};
  EXPECT_EQ(value.ToString(),
            "[1, \"a\", 2.0, (1.0, -0.5), null, false, i[1, 2], s[\"q\"], "
            "{b:2=b:7, name=\"x\"}]");
  EXPECT_EQ(Value(Quat::Identity()).ToString(), "(0.0, 0.0, 0.0, 1.0)");
  EXPECT_EQ(Value(std::numeric_limits<float>::infinity()).ToString(), "inf");
}

TEST(ValueText, EscapesControlCharacters) {
  PropertyTable table;
  table.Set("k\ney", "line\nbreak \"quoted\" \\");
  EXPECT_EQ(Value(table).ToString(), "{k\\x0aey=\"line\\x0abreak \\\"quoted\\\" \\\\\"}");
}

TEST(ValueText, IsBoundedInLengthAndDepth) {
  const Value huge = std::vector<std::int32_t>(100000, 123456);
  const std::string text = huge.ToString();
  EXPECT_LE(text.size(), Value::kMaxTextLength + 3);
  EXPECT_EQ(text.substr(text.size() - 3), "...");
  // The text is cut at kMaxTextLength and the three dots come on top, hence the + 3.
  EXPECT_EQ(Value(std::string(10000, 'a')).ToString().size(), Value::kMaxTextLength + 3);

  // Six arrays are nested here: five are printed, and the sixth becomes the dots.
  EXPECT_EQ(Nest(std::int32_t{1}, 6).ToString(), "[[[[[...]]]]]");
  EXPECT_EQ(Nest(ValueArray{}, 1).ToString(), "[[]]");
}

}  // namespace
}  // namespace brimhold
