/*
 * Decodes a .NET binary serialisation stream into a Document of objects keyed by id, without
 * creating the classes it names. Read sets up a Reader, whose ReadStream checks the header and
 * takes records up to the end mark; members and array elements recurse through ReadValueRecord and
 * ReadObjectRecord. An object enters the document after its contents, so references are collected
 * on the way and checked last. A fault is thrown as Failure, and Read turns it into an error text
 * with the byte offset and returns no document.
 */
#include "platform/services/nrbf_reader.h"

#include <bit>
#include <cstring>
#include <limits>

#include "platform/net/wire/utf8.h"

namespace brimhold::nrbf {
namespace {

// The kinds of record.
enum Record : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// How a class member's value is written.
enum BinaryType : std::uint8_t {
  PrimitiveMember = 0,
  StringMember = 1,
  ObjectMember = 2,
  SystemClassMember = 3,
  ClassMember = 4,
  ObjectArrayMember = 5,
  StringArrayMember = 6,
  PrimitiveArrayMember = 7
};

// The values index PrimitiveSizes, so a kind added here needs its size at the same position there.
enum PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16
};

// Primitive kinds and their sizes in bytes; 0 marks a kind this reader does not take (Char
// and Decimal are variable-length texts no profile uses; Null and String never stand alone).
constexpr std::uint8_t PrimitiveSizes[] = {0, 1, 1, 0, 0, 0, 8, 2, 4, 8, 1, 4, 8, 8, 2, 4, 8};

// `primitive` matters for a primitive member, whose bare bytes it describes. For a primitive array
// it is read but not used later, as the array record names its own kind.
struct MemberType {
  std::uint8_t binaryType = PrimitiveMember;
  std::uint8_t primitive = 0;
};

// Kept under the id of the object that brought it, because a later ClassWithId record carries only
// that id and the values. Names and types run in parallel.
struct ClassLayout {
  std::string name;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
};

struct Failure {
  std::string reason;
};

// Serves one stream and one call of ReadStream, which moves the document out. It refers to the
// bytes and the limits without copying them, so both must outlive it. offset_ stays within the
// bytes because reads call Need before they advance; Left relies on that, as its subtraction is
// unsigned.
class Reader {
public:
  Reader(std::span<const std::uint8_t> bytes, const Limits& limits) : bytes_(bytes), limits_(limits) {}

  Document ReadStream() {
    if (bytes_.size() > limits_.maxBytes)
      Fail("stream of " + std::to_string(bytes_.size()) + " bytes exceeds the bound");
    if (ReadRecordKind() != SerializedStreamHeader) Fail("no stream header");
    document_.rootId = ReadInt32();
    ReadInt32();  // header id
    const std::int32_t major = ReadInt32(), minor = ReadInt32();
    if (major != 1 || minor != 0) Fail("unsupported format version");
    for (;;) {
      const std::uint8_t kind = ReadRecordKind();
      if (kind == MessageEnd) break;
      if (kind == BinaryLibrary) {
        ReadLibrary();
        continue;
      }
      ReadObjectRecord(kind, 0);
    }
    if (offset_ != bytes_.size()) Fail("bytes after the end record");
    // A reference may point to an object further on, so this has to wait until the whole stream is
    // read.
    CheckReferences();
    // document_ is a member, so without the move the return would copy it.
    return std::move(document_);
  }

  std::size_t Offset() const { return offset_; }

private:
  // Being noreturn lets functions that return a value end in a call to Fail.
  [[noreturn]] void Fail(const std::string& reason) { throw Failure{reason}; }

  std::size_t Left() const { return bytes_.size() - offset_; }
  // Comparing with what is left avoids the sum offset_ + count, which could wrap around for a huge
  // count.
  void Need(std::size_t count) {
    if (count > Left()) Fail("record cut off");
  }

  std::uint8_t ReadByte() {
    Need(1);
    return bytes_[offset_++];
  }
  // Shifting makes the result independent of the host's byte order: bytes 01 02 give 0x0201.
  // `size` must be at most 8.
  std::uint64_t ReadLittleEndian(std::size_t size) {
    Need(size);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t{bytes_[offset_ + i]} << (8 * i);
    offset_ += size;
    return value;
  }
  std::int32_t ReadInt32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLittleEndian(4))); }
  std::size_t ReadCount(std::size_t bound, std::size_t bytesEach, const char* what) {
    return CheckCount(ReadInt32(), bound, bytesEach, what);
  }
  // A count is checked against its bound and the bytes left before anything is made for it.
  std::size_t CheckCount(std::int32_t count, std::size_t bound, std::size_t bytesEach, const char* what) {
    if (count < 0) Fail(std::string("negative ") + what);
    const auto size = static_cast<std::size_t>(count);
    // `bytesEach` is the least space an item takes: 1000 members at 2 bytes need 2000 bytes left.
    // Callers pass 0 where a few bytes can stand for many items, which leaves the bound as the
    // only check.
    if (size > bound || size * bytesEach > Left())
      Fail(std::string(what) + " " + std::to_string(size) + " exceeds the bound");
    return size;
  }

  std::uint8_t ReadRecordKind() {
    // Nested and top-level records both pass through here, so the bound covers the whole stream.
    if (++records_ > limits_.maxRecords) Fail("more records than the bound");
    return ReadByte();
  }

  // A length-prefixed UTF-8 text: the length in 7-bit groups, low group first, at most 5.
  std::string ReadText() {
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
      // Shift 28 belongs to the fifth byte, so a sixth is refused before it is read. Bytes AC 02
      // give 44 + (2 << 7) = 300.
      if (shift > 28) Fail("text length too long");
      const std::uint8_t byte = ReadByte();
      length |= std::uint64_t{byte & 0x7Fu} << shift;
      if (!(byte & 0x80)) break;
    }
    if (length > limits_.maxStringBytes) Fail("text of " + std::to_string(length) + " bytes exceeds the bound");
    Need(length);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    // offset_ moves on only after this check, so the error names the byte where the text begins.
    if (wire::FindInvalidUtf8(text) != std::string_view::npos) Fail("text is not valid UTF-8");
    offset_ += length;
    return text;
  }

  std::uint8_t ReadPrimitiveKind() {
    const std::uint8_t kind = ReadByte();
    // Refusing size 0 here is what allows ReadPrimitive to index the table unchecked and read 1 to
    // 8 bytes.
    if (kind >= std::size(PrimitiveSizes) || PrimitiveSizes[kind] == 0)
      Fail("unsupported primitive type " + std::to_string(kind));
    return kind;
  }

  // Takes a kind that ReadPrimitiveKind has accepted. Integers widen to 64 bits, and signed ones
  // are first cast to their own width to carry the sign: byte FF is -1 as SByte but 255 as Byte.
  Value ReadPrimitive(std::uint8_t kind) {
    const std::uint64_t raw = ReadLittleEndian(PrimitiveSizes[kind]);
    switch (kind) {
      case Boolean:
        return raw != 0;
      case Byte:
      case UInt16:
      case UInt32:
        return static_cast<std::int64_t>(raw);
      case Double:
        return std::bit_cast<double>(raw);
      case Int16:
        return std::int64_t{static_cast<std::int16_t>(raw)};
      case Int32:
        return std::int64_t{static_cast<std::int32_t>(raw)};
      case SByte:
        return std::int64_t{static_cast<std::int8_t>(raw)};
      case Single:
        return double{std::bit_cast<float>(static_cast<std::uint32_t>(raw))};
      case UInt64:
        // Integers are handed on as signed 64-bit values, so 2^63 and above would come out
        // negative.
        if (raw > std::uint64_t(std::numeric_limits<std::int64_t>::max())) Fail("unsigned number out of range");
        return static_cast<std::int64_t>(raw);
      default:
        // The raw 64 bits are kept, so a DateTime still has its kind bits mixed with its ticks.
        return static_cast<std::int64_t>(raw);  // Int64, TimeSpan, DateTime
    }
  }

  // Read only to get past the record; the id is not kept, so library ids in class records are not
  // compared with it.
  void ReadLibrary() {
    ReadInt32();
    ReadText();
  }

  void AddObject(std::int32_t id, Object object) {
    if (!document_.objects.emplace(id, std::move(object)).second)
      Fail("object id " + std::to_string(id) + " used twice");
  }

  // A record where a member or element value stands.
  Value ReadValueRecord(int depth, std::size_t* nullRun) {
    std::uint8_t kind = ReadRecordKind();
    // A library record may stand before a value without being one, so reading goes on to the
    // record behind it.
    while (kind == BinaryLibrary) {
      ReadLibrary();
      kind = ReadRecordKind();
    }
    switch (kind) {
      case ObjectNull:
        return std::monostate{};
      case MemberReference: {
        const std::int32_t id = ReadInt32();
        references_.push_back(id);
        return Reference{id};
      }
      case MemberPrimitiveTyped:
        return ReadPrimitive(ReadPrimitiveKind());
      case ObjectNullMultiple256:
      case ObjectNullMultiple:
        // Only ReadRecordArray passes `nullRun`; a class member is a single value and cannot take
        // a run.
        if (!nullRun) Fail("a run of nulls outside an array");
        *nullRun = kind == ObjectNullMultiple256 ? ReadByte() : ReadCount(limits_.maxArrayLength, 0, "null run");
        // ReadRecordArray takes a length of 0 to mean that an ordinary value was read, so an empty
        // run must not get through.
        if (*nullRun == 0) Fail("an empty run of nulls");
        return std::monostate{};
      default:
        // Depth grows at this call alone. Classes and arrays reach their contents through it, so
        // maxDepth also limits the recursion on the stack.
        return ReadObjectRecord(kind, depth + 1);
    }
  }

  // A record with an object id; gives a reference to it (a text is given as itself, too).
  Value ReadObjectRecord(std::uint8_t kind, int depth) {
    if (depth > limits_.maxDepth) Fail("records nested deeper than the bound");
    switch (kind) {
      case ClassWithMembersAndTypes:
      case SystemClassWithMembersAndTypes:
        return ReadClassWithTypes(kind == ClassWithMembersAndTypes, depth);
      case ClassWithId: {
        const std::int32_t id = ReadInt32();
        // The second number is the id of an earlier class record whose names and types apply
        // again.
        const auto layout = layouts_.find(ReadInt32());
        if (layout == layouts_.end()) Fail("class refers to metadata not seen before");
        return ReadClassValues(id, layout->second, depth);
      }
      case BinaryObjectString: {
        const std::int32_t id = ReadInt32();
        std::string text = ReadText();
        // The text is stored as well as returned: the member holds it directly, and later
        // references still find it by id.
        AddObject(id, text);
        return text;
      }
      case ArraySinglePrimitive:
        return ReadPrimitiveArray();
      case ArraySingleObject:
      case ArraySingleString:
        return ReadRecordArray(depth);
      case SerializedStreamHeader:
      case SystemClassWithMembers:
      case ClassWithMembers:
      case BinaryArray:
      case MemberPrimitiveTyped:
      case MemberReference:
      case ObjectNull:
      case MessageEnd:
      case ObjectNullMultiple256:
      case ObjectNullMultiple:
      case MethodCall:
      case MethodReturn:
        Fail("record kind " + std::to_string(kind) + " not taken here");
      default:
        Fail("unknown record kind " + std::to_string(kind));
    }
  }

  Value ReadClassWithTypes(bool withLibrary, int depth) {
    const std::int32_t id = ReadInt32();
    ClassLayout layout;
    layout.name = ReadText();
    const std::size_t count = ReadCount(limits_.maxMembers, 2, "member count");  // a name and a type each
    layout.memberNames.reserve(count);
    for (std::size_t i = 0; i < count; ++i) layout.memberNames.push_back(ReadText());
    layout.memberTypes.resize(count);
    // The stream gives the type bytes of all members first and their extra details afterwards, in
    // the same order, so two loops are needed.
    for (MemberType& type : layout.memberTypes) {
      type.binaryType = ReadByte();
      if (type.binaryType > PrimitiveArrayMember) Fail("unknown member type " + std::to_string(type.binaryType));
    }
    for (MemberType& type : layout.memberTypes) {
      if (type.binaryType == PrimitiveMember || type.binaryType == PrimitiveArrayMember)
        type.primitive = ReadPrimitiveKind();
      // These names are read only to reach the next detail; the value's own record says what it
      // holds.
      if (type.binaryType == SystemClassMember) ReadText();
      if (type.binaryType == ClassMember) {
        ReadText();   // class name
        ReadInt32();  // library id
      }
    }
    // Only classes that are not system classes end their metadata with a library id.
    if (withLibrary) ReadInt32();
    // Stored before the values are read, so that a nested object of the same class, such as the
    // next node of a list, can already refer to this layout.
    const auto [stored, added] = layouts_.emplace(id, std::move(layout));
    if (!added) Fail("object id " + std::to_string(id) + " used twice");
    return ReadClassValues(id, stored->second, depth);
  }

  Value ReadClassValues(std::int32_t id, const ClassLayout& layout, int depth) {
    ClassObject object{layout.name, {}};
    object.members.reserve(layout.memberNames.size());
    for (std::size_t i = 0; i < layout.memberNames.size(); ++i) {
      const MemberType type = layout.memberTypes[i];
      // A primitive member stands as bare bytes without a record kind; the others are full
      // records, and the kind found there decides the value.
      Value value =
          type.binaryType == PrimitiveMember ? ReadPrimitive(type.primitive) : ReadValueRecord(depth, nullptr);
      object.members.emplace_back(layout.memberNames[i], std::move(value));
    }
    AddObject(id, std::move(object));
    return Reference{id};
  }

  Value ReadPrimitiveArray() {
    const std::int32_t id = ReadInt32();
    // The length comes before the kind, but checking it against the bytes left takes the kind's
    // size, so the check waits until both are read.
    const std::int32_t length = ReadInt32();
    const std::uint8_t kind = ReadPrimitiveKind();
    const std::size_t count = CheckCount(length, limits_.maxArrayLength, PrimitiveSizes[kind], "array length");
    ArrayObject array;
    array.elements.reserve(count);
    for (std::size_t i = 0; i < count; ++i) array.elements.push_back(ReadPrimitive(kind));
    AddObject(id, std::move(array));
    return Reference{id};
  }

  Value ReadRecordArray(int depth) {
    const std::int32_t id = ReadInt32();
    // One run of nulls can fill many elements from a few bytes, so the bytes left say nothing
    // about the count. The array therefore grows as records arrive instead of reserving `count` up
    // front.
    const std::size_t count = ReadCount(limits_.maxArrayLength, 0, "array length");
    ArrayObject array;
    while (array.elements.size() < count) {
      std::size_t nulls = 0;
      Value value = ReadValueRecord(depth, &nulls);
      // With 3 of 5 elements read, a run of 2 fits and a run of 3 fails.
      if (nulls > count - array.elements.size()) Fail("null run past the end of the array");
      if (nulls > 0) {
        array.elements.resize(array.elements.size() + nulls);
        continue;
      }
      array.elements.push_back(std::move(value));
    }
    AddObject(id, std::move(array));
    return Reference{id};
  }

  void CheckReferences() {
    for (const std::int32_t id : references_)
      if (!document_.objects.contains(id)) Fail("reference to object " + std::to_string(id) + " not in the stream");
    const Object* root = document_.Find(document_.rootId);
    if (!root || !std::holds_alternative<ClassObject>(*root)) Fail("the root is not a class record");
  }

  std::span<const std::uint8_t> bytes_;
  const Limits& limits_;
  std::size_t offset_ = 0;
  std::size_t records_ = 0;
  // ReadClassValues holds a reference to a layout while nested records add more; a std::map keeps
  // such references valid, which a vector or a flat map would not.
  std::map<std::int32_t, ClassLayout> layouts_;
  std::vector<std::int32_t> references_;
  Document document_;
};

}  // namespace

// The first member of that name wins. The pointer leads into this object, so it is valid only
// while the object and its member list stay unchanged.
const Value* ClassObject::Member(std::string_view member) const {
  for (const auto& [memberName, value] : members)
    if (memberName == member) return &value;
  return nullptr;
}

const Object* Document::Find(std::int32_t id) const {
  const auto found = objects.find(id);
  return found == objects.end() ? nullptr : &found->second;
}

std::optional<Document> Read(std::span<const std::uint8_t> bytes, std::string* error, const Limits& limits) {
  // Made outside the try block so that the handlers can still ask for its offset. For a fault
  // found after the last record, such as a missing object, that offset is the end of the stream.
  Reader reader(bytes, limits);
  try {
    return reader.ReadStream();
  } catch (const Failure& failure) {
    if (error) *error = failure.reason + " at byte " + std::to_string(reader.Offset());
  } catch (const std::bad_alloc&) {
    if (error) *error = "out of memory at byte " + std::to_string(reader.Offset());
  }
  return std::nullopt;
}

}  // namespace brimhold::nrbf
