/*
 * Checks the reader for .NET binary serialization streams, which turns records into plain data
 * held by id. Fixture files show that real streams are decoded, and streams built by hand with
 * Bytes cover the broken, oversized and cyclic ones. A refused stream gives an empty result and a
 * reason in the error text, and the tests check both. References stay as ids in the result, and a
 * caller follows them with Find.
 */
#include "platform/services/nrbf_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace brimhold::nrbf {
namespace {

// Reads a whole fixture from the source tree. A missing file gives an empty vector and no error of
// its own.
std::vector<std::uint8_t> Fixture(const std::string& name) {
  std::ifstream file(std::string(BRIMHOLD_SOURCE_DIR) + "/tests/platform/services/snapshots/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Small streams written by hand.
struct Bytes {
  // The calls return the object itself, so a stream reads left to right in the order of its bytes.
  std::vector<std::uint8_t> data;
  Bytes& Byte(std::uint8_t value) {
    data.push_back(value);
    return *this;
  }
  // Writes the lowest byte first. The value is made unsigned before shifting, so -1 becomes four
  // bytes of 0xFF.
  Bytes& Int(std::int32_t value) {
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    return *this;
  }
  // The length goes into a single byte. The format uses the top bit to say that the length
  // continues, so this works for texts of up to 127 bytes.
  Bytes& Text(const std::string& text) {
    Byte(static_cast<std::uint8_t>(text.size()));
    data.insert(data.end(), text.begin(), text.end());
    return *this;
  }
  // Record kind 0, then the root id, the header id and the major and minor version: 17 bytes in
  // all.
  Bytes& Header(std::int32_t root = 1) { return Byte(0).Int(root).Int(-1).Int(1).Int(0); }
  // A class of one member of the given binary type (and primitive type when it has one).
  Bytes& OneMemberClass(std::int32_t id, std::uint8_t binaryType, int primitive = -1) {
    // Record kind 4 with the id, class name, member count, member name and type. The member's
    // value is not written: the caller appends it, and with type 2 it is a whole record of its
    // own.
    Byte(4).Int(id).Text("Box").Int(1).Text("item").Byte(binaryType);
    if (primitive >= 0) Byte(static_cast<std::uint8_t>(primitive));
    return *this;
  }
};

TEST(NrbfReader, ReadsTheFixturesAsData) {
  std::string error;
  const std::optional<Document> lists = Read(Fixture("generic_lists.bin"), &error);
  ASSERT_TRUE(lists) << error;
  // The root is the object whose id the header names.
  const ClassObject& root = lists->Root();
  EXPECT_EQ(root.name, "SaveDataBundle");
  ASSERT_EQ(root.members.size(), 12u);
  EXPECT_EQ(root.members[0].first, "Filename");
  EXPECT_EQ(std::get<std::string>(*root.Member("Username")), "Quill");
  EXPECT_EQ(std::get<std::int64_t>(*root.Member("Score")), 1500);
  // A member that holds another object gives its id, which Find turns into the object.
  const auto friends = std::get<Reference>(*root.Member("Friends"));
  const auto& list = std::get<ClassObject>(*lists->Find(friends.id));
  EXPECT_TRUE(list.name.starts_with("System.Collections.Generic.List`1"));
  // A .NET list keeps its elements in an inner array named "_items", which is a reference as well.
  // The array has the list's capacity, so it can be longer than the number of entries.
  const auto& items = std::get<ArrayObject>(*lists->Find(std::get<Reference>(*list.Member("_items")).id));
  ASSERT_EQ(items.elements.size(), 4u);  // two names and a run of two nulls
  EXPECT_EQ(std::get<std::string>(items.elements[1]), "bo");
  // A null is stored as an empty alternative, so the run of two nulls fills two elements.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(items.elements[3]));

  const std::optional<Document> arrays = Read(Fixture("property_arrays.bin"), &error);
  ASSERT_TRUE(arrays) << error;
  // The C# compiler gives the field behind an automatic property this form of name.
  EXPECT_EQ(std::get<std::int64_t>(*arrays->Root().Member("<Deaths>k__BackingField")), -3);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(*arrays->Root().Member("<Server>k__BackingField")));
}

// Tries each length from zero to one byte short of the whole. The last byte belongs to the end
// record, so even the longest cut is incomplete.
TEST(NrbfReader, EveryCutOfAFixtureIsRefusedWithAReason) {
  const std::vector<std::uint8_t> whole = Fixture("generic_lists.bin");
  // With a missing fixture the loop would run zero times and the test would pass without checking
  // anything.
  ASSERT_FALSE(whole.empty());
  for (std::size_t size = 0; size < whole.size(); ++size) {
    std::string error;
    EXPECT_FALSE(Read(std::span(whole.data(), size), &error)) << size;
    EXPECT_FALSE(error.empty()) << size;
  }
}

// The reason is a fragment that the error text must contain, so the rest of the wording may
// change.
struct BadStream {
  const char* name;
  Bytes bytes;
  const char* reason;
};

TEST(NrbfReader, BadStreamsAreRefusedWithAReason) {
  // Lengths are checked against limits and the bytes left, not believed. The primitive array
  // claims 1000 elements with only 4 bytes behind it. The text length 0xFF 0x7F means 127 + 127 *
  // 128 = 16383, with nothing following. The byte 0xC0 cannot occur in valid UTF-8. The null run
  // past the array covers 2 elements where 1 is free.
  const std::vector<BadStream> cases{
      {"no header", Bytes().Byte(11), "no stream header"},
      {"unknown record kind", Bytes().Header().Byte(0x30), "unknown record kind 48"},
      {"method call", Bytes().Header().Byte(21), "record kind 21 not taken here"},
      {"a null at the top", Bytes().Header().Byte(10), "not taken here"},
      {"array longer than the bound", Bytes().Header().Byte(17).Int(1).Int(0x7FFFFFFF), "exceeds the bound"},
      {"primitive array longer than its bytes", Bytes().Header().Byte(15).Int(1).Int(1000).Byte(8).Int(5),
       "array length 1000 exceeds the bound"},
      {"negative length", Bytes().Header().Byte(17).Int(1).Int(-1), "negative array length"},
      {"member count beyond the bound", Bytes().Header().Byte(4).Int(1).Text("Box").Int(100000), "member count"},
      {"text longer than its bytes", Bytes().Header().Byte(6).Int(1).Byte(0xFF).Byte(0x7F), "record cut off"},
      {"text length of six groups",
       Bytes().Header().Byte(6).Int(1).Byte(0x80).Byte(0x80).Byte(0x80).Byte(0x80).Byte(0x80).Byte(1),
       "text length too long"},
      {"text not UTF-8", Bytes().Header().Byte(6).Int(1).Byte(1).Byte(0xC0), "not valid UTF-8"},
      {"dangling reference", Bytes().Header().OneMemberClass(1, 2).Byte(9).Int(7).Byte(11), "not in the stream"},
      {"id used twice", Bytes().Header().Byte(6).Int(1).Text("a").Byte(6).Int(1).Text("b").Byte(11), "used twice"},
      {"layout not seen before", Bytes().Header().Byte(1).Int(2).Int(9), "metadata not seen before"},
      {"root is not a class", Bytes().Header().Byte(6).Int(1).Text("a").Byte(11), "root is not a class"},
      {"bytes after the end", Bytes().Header().OneMemberClass(1, 2).Byte(10).Byte(11).Byte(0), "after the end"},
      {"null run in a class", Bytes().Header().OneMemberClass(1, 2).Byte(13).Byte(2), "outside an array"},
      {"null run past the array", Bytes().Header().Byte(17).Int(1).Int(1).Byte(13).Byte(2), "past the end"},
      {"unsupported primitive", Bytes().Header().OneMemberClass(1, 0, 3), "unsupported primitive type 3"},
      {"unknown member type", Bytes().Header().OneMemberClass(1, 9), "unknown member type 9"},
      {"version 2", Bytes().Byte(0).Int(1).Int(-1).Int(2).Int(0), "unsupported format version"},
  };
  for (const BadStream& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(Read(c.bytes.data, &error));
    // Checking the reason shows that the stream failed at the intended rule and not at an earlier
    // one.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(NrbfReader, NestingAndRecordCountStopAtTheirBounds) {
  // Each class holds the next one inline: deeper than the bound before the bytes run out.
  Bytes nested;
  nested.Header();
  // Each class's only member is a record, and the next class stands in its place, so 20 classes
  // nest 20 deep. None is closed, and the depth must be reported before the missing bytes are.
  for (int id = 1; id <= 20; ++id) nested.OneMemberClass(id, 2);
  std::string error;
  EXPECT_FALSE(Read(nested.data, &error));
  EXPECT_NE(error.find("nested deeper than the bound"), std::string::npos) << error;

  Bytes many;
  many.Header();
  // There are 40 text records and no end record, so the limit of 16 must stop the reading before
  // the stream runs out.
  for (int id = 1; id <= 40; ++id) many.Byte(6).Int(id).Text("t");
  Limits limits;
  limits.maxRecords = 16;
  EXPECT_FALSE(Read(many.data, &error, limits));
  EXPECT_NE(error.find("more records than the bound"), std::string::npos) << error;

  // Back to the defaults, so that the record limit cannot be the cause; the stream is 297 bytes
  // long against a limit of 8.
  limits = {};
  limits.maxBytes = 8;
  EXPECT_FALSE(Read(many.data, &error, limits));
  EXPECT_NE(error.find("exceeds the bound"), std::string::npos) << error;
}

TEST(NrbfReader, RecordsReferringToEachOtherAreReadWithoutFollowingThem) {
  // Two classes, each referring to the other and to itself.
  Bytes loop;
  // Object 1 declares the class "Node" with the members next and self, both holding records.
  loop.Header().Byte(4).Int(1).Text("Node").Int(2).Text("next").Text("self").Byte(2).Byte(2);
  // Here next refers to object 2, which comes later in the stream, so a reference cannot be
  // required to exist when it is read.
  loop.Byte(9).Int(2).Byte(9).Int(1);
  // Record kind 1 reuses the layout of object 1 for object 2, so no names or types are repeated.
  // Its next is 1, its self is 2, and 11 ends the stream.
  loop.Byte(1).Int(2).Int(1).Byte(9).Int(1).Byte(9).Int(2).Byte(11);
  std::string error;
  const std::optional<Document> document = Read(loop.data, &error);
  ASSERT_TRUE(document) << error;
  // Following the references while reading would never end; kept as ids, they leave just the two
  // objects.
  EXPECT_EQ(document->objects.size(), 2u);
  EXPECT_EQ(std::get<Reference>(*document->Root().Member("next")).id, 2);
}

}  // namespace
}  // namespace brimhold::nrbf
