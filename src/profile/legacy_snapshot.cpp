/*
 * Turns a parsed NRBF document into a SaveDataBundle. ReadLegacySnapshot parses the bytes, then
 * SnapshotMapping looks up the root object's members by name and converts them, following
 * references to other objects of the document. A value of the wrong kind throws Unreadable, which
 * ends the whole mapping, so the caller gets a full bundle or nothing.
 */
#include "profile/legacy_snapshot.h"

#include <algorithm>
#include <limits>

#include "platform/services/nrbf_reader.h"

namespace brimhold {
namespace {

// Thrown by the mapping and caught in ReadLegacySnapshot, where reason becomes the caller's error
// text.
struct Unreadable {
  std::string reason;
};

// The stored type name goes on with the element type after this, so it is matched as a prefix.
constexpr std::string_view GenericList = "System.Collections.Generic.List`1";

class SnapshotMapping {
public:
  explicit SnapshotMapping(const nrbf::Document& document) : document_(document), root_(document.Root()) {
    if (!root_.name.ends_with("SaveDataBundle")) throw Unreadable{"the root is a " + root_.name};
  }

  SaveDataBundle Bundle() const {
    SaveDataBundle bundle("");
    bundle.Filename = Text("Filename");
    bundle.Username = Text("Username");
    bundle.Kills = Number("Kills");
    bundle.Headshots = Number("Headshots");
    bundle.Deaths = Number("Deaths");
    bundle.Score = Number("Score");
    bundle.CapturedFlags = Number("CapturedFlags");
    // A null entry among the friends is left out, while one of another kind fails the snapshot. A
    // missing list stays none rather than becoming empty.
    if (const auto names = List("Friends")) {
      bundle.Friends = std::vector<std::string>{};
      for (const nrbf::Value& name : *names)
        if (auto text = TextOf(name, "Friends")) bundle.Friends->push_back(std::move(*text));
    } else {
      bundle.Friends.reset();
    }
    bundle.Server = Text("Server");
    bundle.WeaponUnlocks = Ids("WeaponUnlocks");
    bundle.AttachUnlocks = Ids("AttachUnlocks");
    bundle.AmmoUnlocks = Ids("AmmoUnlocks");
    return bundle;
  }

private:
  // A field is written under its name, or as the backing field of a property of that name.
  const nrbf::Value* Field(const std::string& name) const {
    if (const nrbf::Value* value = root_.Member(name)) return value;
    return root_.Member("<" + name + ">k__BackingField");
  }

  // Null means that the value is no reference, which the callers reject as a wrong kind; a
  // reference to an id the document lacks throws here.
  const nrbf::Object* Resolve(const nrbf::Value& value, const std::string& field) const {
    const auto* reference = std::get_if<nrbf::Reference>(&value);
    if (!reference) return nullptr;
    if (const nrbf::Object* object = document_.Find(reference->id)) return object;
    throw Unreadable{field + ": dangling reference"};
  }

  // The text may sit in the value itself or in an object it refers to; a stored null gives none.
  std::optional<std::string> TextOf(const nrbf::Value& value, const std::string& field) const {
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const nrbf::Object* object = Resolve(value, field))
      if (const auto* text = std::get_if<std::string>(object)) return *text;
    throw Unreadable{field + ": expected a text"};
  }

  SaveDataBundle::Text Text(const std::string& field) const {
    const nrbf::Value* value = Field(field);
    return value ? TextOf(*value, field) : std::nullopt;
  }

  // Statistics below 0 become 0; beyond 32 bits they stop at the largest.
  static int Clamped(const nrbf::Value& value, const std::string& field) {
    const auto* number = std::get_if<std::int64_t>(&value);
    if (!number) throw Unreadable{field + ": expected a whole number"};
    // Clamped while still 64 bits wide, so the narrowing cannot wrap: -5 gives 0 and 3000000000
    // gives 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(*number, 0, std::numeric_limits<int>::max()));
  }

  int Number(const std::string& field) const {
    const nrbf::Value* value = Field(field);
    // A missing statistic reads as 0, but one that is present and no whole number, null included,
    // throws.
    return value ? Clamped(*value, field) : 0;
  }

  // The elements of an array, or of a generic list (its first _size items); nothing for null.
  std::optional<std::vector<nrbf::Value>> List(const std::string& field) const {
    const nrbf::Value* value = Field(field);
    if (!value || std::holds_alternative<std::monostate>(*value)) return std::nullopt;
    const nrbf::Object* object = Resolve(*value, field);
    if (const auto* array = object ? std::get_if<nrbf::ArrayObject>(object) : nullptr) return array->elements;
    const auto* list = object ? std::get_if<nrbf::ClassObject>(object) : nullptr;
    if (!list || !list->name.starts_with(GenericList)) throw Unreadable{field + ": expected a list"};
    const nrbf::Value* items = list->Member("_items");
    const nrbf::Value* size = list->Member("_size");
    if (!items || !size) throw Unreadable{field + ": a list without _items or _size"};
    const nrbf::Object* itemsObject = Resolve(*items, field);
    const auto* array = itemsObject ? std::get_if<nrbf::ArrayObject>(itemsObject) : nullptr;
    const auto* count = std::get_if<std::int64_t>(size);
    // With _size 3 over an array of 4, the first 3 are returned. A negative size, or one beyond
    // the array, would put the end iterator outside it.
    if (!array || !count || *count < 0 || static_cast<std::size_t>(*count) > array->elements.size())
      throw Unreadable{field + ": list items do not match its size"};
    return std::vector<nrbf::Value>(array->elements.begin(), array->elements.begin() + *count);
  }

  SaveDataBundle::Ids Ids(const std::string& field) const {
    const auto values = List(field);
    if (!values) return std::nullopt;
    std::vector<int> ids;
    for (const nrbf::Value& value : *values) {
      const auto* id = std::get_if<std::int64_t>(&value);
      // Ids are not clamped as statistics are: an id moved to the nearest limit would name another
      // item.
      if (!id || *id < std::numeric_limits<int>::min() || *id > std::numeric_limits<int>::max())
        throw Unreadable{field + ": expected 32-bit ids"};
      ids.push_back(static_cast<int>(*id));
    }
    return ids;
  }

  // Both members refer into the document that ReadLegacySnapshot holds, so a mapping must not
  // outlive it.
  const nrbf::Document& document_;
  const nrbf::ClassObject& root_;
};

}  // namespace

std::optional<SaveDataBundle> ReadLegacySnapshot(std::span<const std::uint8_t> bytes, std::string* error) {
  const std::optional<nrbf::Document> document = nrbf::Read(bytes, error);
  if (!document) return std::nullopt;
  try {
    return SnapshotMapping(*document).Bundle();
  } catch (const Unreadable& unreadable) {
    if (error) *error = unreadable.reason;
  }
  return std::nullopt;
}

}  // namespace brimhold
