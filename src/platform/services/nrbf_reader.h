#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A reader of the binary object-serialisation record stream (MS-NRBF) that old cloud
// snapshots hold. It reads data only: class names in the stream are kept as texts and never
// looked up, nothing is created from them. Every count, length and string size is checked
// against the limits and against the bytes left before anything is allocated for it.
namespace brimhold::nrbf {

struct Limits {
  std::size_t maxBytes = 1 << 20;
  std::size_t maxRecords = 4096;
  std::size_t maxMembers = 256;
  std::size_t maxArrayLength = 1 << 16;
  std::size_t maxStringBytes = 1 << 16;
  int maxDepth = 8;  // records written inside the values of other records
};

// A reference to a record of the stream by its object id.
struct Reference {
  std::int32_t id = 0;
};

// A member or element value: null, a primitive (booleans, whole numbers, reals), a text, or
// a reference to another record.
using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, Reference>;

struct ClassObject {
  std::string name;  // as written, never resolved
  std::vector<std::pair<std::string, Value>> members;

  // The member of that name, or null.
  const Value* Member(std::string_view member) const;
};

struct ArrayObject {
  std::vector<Value> elements;
};

// A record with an object id: a class instance, a one-dimensional array or a text.
using Object = std::variant<ClassObject, ArrayObject, std::string>;

struct Document {
  std::int32_t rootId = 0;
  std::map<std::int32_t, Object> objects;

  const Object* Find(std::int32_t id) const;
  // The root record; the reader only accepts a class there.
  const ClassObject& Root() const { return std::get<ClassObject>(objects.at(rootId)); }
};

// Reads a whole stream: the header, the records, the end record and nothing after it.
// Every reference must name a record of the stream and the root must be a class. Anything
// else (an unknown record kind, a kind this reader does not take, a bound exceeded, a cut-off
// record) gives nothing and, when error is given, the reason with the byte where it was found.
std::optional<Document> Read(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                             const Limits& limits = {});

}  // namespace brimhold::nrbf
