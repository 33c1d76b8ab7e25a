/*
 * Checks reading typed values out of parsed JSON while collecting readable errors. Parse gives a
 * document, Root wraps it in a field, and indexing walks down to further fields whose paths turn
 * up in the messages. A getter that cannot deliver returns its fallback and records the problem in
 * the reader, so a single pass over a data file can report several mistakes. Errors are kept in
 * the order of the reads, which is why the expected lists follow the sequence of getter calls.
 */
#include "platform/json/json_reader.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace brimhold {
namespace {

// The first two entries are well formed, the last two mix wrong types with a missing damage, and
// version is too large for a 32-bit integer.
constexpr const char* kWeapons = R"({
  "weapons": [
    {"id": 1, "name": "AK", "damage": 31.5, "auto": true},
    {"id": 2, "name": "M9", "damage": 20},
    {"id": 3.5, "name": 7, "auto": "yes"},
    {"id": 4, "name": "RPG", "damage": "lots", "scope": "no"}
  ],
  "version": 9999999999
})";

TEST(JsonReader, ReadsGoodFieldsAndNamesEveryBadOne) {
  JsonReader reader("data/weapons.json");
  const auto document = reader.Parse(kWeapons);
  ASSERT_TRUE(document);
  const JsonField weapons = reader.Root(*document)["weapons"];
  ASSERT_EQ(weapons.Size(), 4u);

  EXPECT_EQ(weapons[0]["id"].Int(), 1);
  EXPECT_EQ(weapons[0]["name"].String(), "AK");
  EXPECT_FLOAT_EQ(weapons[0]["damage"].Float(), 31.5f);
  EXPECT_TRUE(weapons[0].Optional("auto").Bool(false));
  EXPECT_FLOAT_EQ(weapons[1]["damage"].Float(), 20);      // an integer is a number
  EXPECT_FALSE(weapons[1].Optional("auto").Bool(false));  // left out: no error
  EXPECT_FLOAT_EQ(weapons[1].Optional("scope").Float(1), 1);
  // Nothing has been recorded up to here, including for the two absent optional fields, so the
  // error list below starts with weapons[2].
  EXPECT_TRUE(reader.Ok());

  // The fallbacks -1, "?" and 5 differ from what the getters return without an argument, so they
  // show that the argument is really used.
  EXPECT_EQ(weapons[2]["id"].Int(-1), -1);
  EXPECT_EQ(weapons[2]["name"].String("?"), "?");
  EXPECT_FLOAT_EQ(weapons[2]["damage"].Float(5), 5);
  EXPECT_FALSE(weapons[2].Optional("auto").Bool(false));
  EXPECT_FLOAT_EQ(weapons[3]["damage"].Float(), 0);
  // Optional excuses an absent field, not one of the wrong type: "no" gives the fallback 1 and is
  // still reported.
  EXPECT_FLOAT_EQ(weapons[3].Optional("scope").Float(1), 1);
  EXPECT_EQ(reader.Root(*document)["version"].Int(), 0);
  // Index 9 is past the four entries. The error names weapons[9] itself and not its id, because
  // the missing parent is the cause.
  EXPECT_EQ(weapons[9]["id"].Int(), 0);

  EXPECT_EQ(reader.Errors(), (std::vector<std::string>{
                                 "data/weapons.json: weapons[2].id: expected an integer",
                                 "data/weapons.json: weapons[2].name: expected a string",
                                 "data/weapons.json: weapons[2].damage: missing",
                                 "data/weapons.json: weapons[2].auto: expected a boolean",
                                 "data/weapons.json: weapons[3].damage: expected a number",
                                 "data/weapons.json: weapons[3].scope: expected a number",
                                 "data/weapons.json: version: out of range (from -2147483648 to 2147483647)",
                                 "data/weapons.json: weapons[9]: missing",
                             }));
  // The capture starts after the reads, so it counts what LogErrors writes: one line for each of
  // the 8 collected errors. The false result tells the caller that there were errors.
  LogCapture log;
  EXPECT_FALSE(reader.LogErrors());
  EXPECT_EQ(log.Count(LogLevel::Error), reader.Errors().size());
}

TEST(JsonReader, NumbersBeyondWhatTheGameHoldsAreOutOfRange) {
  JsonReader reader("data/n.json");
  // The values probe the limits: 1e12 and -3000000000 do not fit an int, 3.0 is whole but written
  // as a fraction, 1e39 fits a double but not a float (at most about 3.4e38), and 2147483647 is
  // the largest int.
  const auto document = reader.Parse(R"({"a": 1e12, "b": -3000000000, "c": 3.0, "d": 1e39, "e": 2147483647})");
  ASSERT_TRUE(document);
  const JsonField root = reader.Root(*document);
  EXPECT_EQ(root["a"].Int(-1), -1);
  EXPECT_EQ(root["b"].Int(-1), -1);
  EXPECT_EQ(root["c"].Int(-1), -1);
  EXPECT_FLOAT_EQ(root["d"].Float(-1), -1);
  EXPECT_EQ(root["e"].Int(), 2147483647);
  const std::string outOfInt = "out of range (from -2147483648 to 2147483647)";
  EXPECT_EQ(reader.Errors(), (std::vector<std::string>{
                                 "data/n.json: a: " + outOfInt,
                                 "data/n.json: b: " + outOfInt,
                                 "data/n.json: c: expected an integer",
                                 "data/n.json: d: out of range (too large for a number)",
                             }));
}

TEST(JsonReader, AMissingOrMistypedParentIsReportedOnce) {
  JsonReader reader("data/maps.json");
  const auto document = reader.Parse(R"({"maps": {"a": 1}, "list": 3})");
  ASSERT_TRUE(document);
  const JsonField root = reader.Root(*document);
  EXPECT_EQ(root["spawns"]["x"].Int(4), 4);
  // Both reads go through the missing spawns and get their fallback 4, but they share one error
  // about the parent.
  EXPECT_EQ(root["spawns"]["y"].Int(4), 4);
  EXPECT_EQ(root["list"][0].Int(), 0);
  // Indexing a number and asking for its size are the same mistake, so list is reported once and
  // counts as empty.
  EXPECT_EQ(root["list"].Size(), 0u);
  EXPECT_TRUE(root["maps"].Keys() == std::vector<std::string>{"a"});
  // The silence of an optional parent carries over to its children; otherwise leaving out extra
  // would report deep.
  EXPECT_TRUE(root.Optional("extra")["deep"].String("d") == "d");  // optional parent: silent
  EXPECT_EQ(reader.Errors(), (std::vector<std::string>{
                                 "data/maps.json: spawns: missing",
                                 "data/maps.json: list: expected an array",
                             }));
}

TEST(JsonReader, ParseFailureAndTopLevelTypeAreReported) {
  JsonReader reader("data/bad.json");
  EXPECT_FALSE(reader.Parse("{nope"));
  ASSERT_EQ(reader.Errors().size(), 1u);
  // Searching from position 0 makes this a starts-with check. The rest of the message is the
  // parser's own wording and is left open.
  EXPECT_EQ(reader.Errors()[0].rfind("data/bad.json: ", 0), 0u);

  JsonReader other("data/list.json");
  const auto document = other.Parse("[1, 2]");
  // A top-level array is valid JSON, so parsing succeeds; the error comes when a member is looked
  // up by name. It has no path part, since the root has none.
  ASSERT_TRUE(document);
  EXPECT_EQ(other.Root(*document)["name"].String(), "");
  EXPECT_EQ(other.Errors(), std::vector<std::string>{"data/list.json: expected an object"});
  // Callers can add the results of their own checks, and these get the same file and path prefix.
  other.AddError("weapons[0].damage", "must be above 0");
  EXPECT_EQ(other.Errors().back(), "data/list.json: weapons[0].damage: must be above 0");
}

}  // namespace
}  // namespace brimhold
