#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace brimhold {

class Value;
using ValueArray = std::vector<Value>;

// A key of a PropertyTable. Keys are typed: the byte 2, the int32 2 and the string "2"
// are three different keys.
class PropertyKey {
public:
  using Storage = std::variant<std::uint8_t, std::int32_t, std::string>;

  PropertyKey(std::uint8_t key) : key_(key) {}
  PropertyKey(std::int32_t key) : key_(key) {}
  PropertyKey(std::string key) : key_(std::move(key)) {}
  PropertyKey(const char* key) : key_(std::string(key)) {}

  const Storage& Get() const { return key_; }
  bool IsString() const { return std::holds_alternative<std::string>(key_); }
  const std::string* AsString() const { return std::get_if<std::string>(&key_); }
  bool operator==(const PropertyKey&) const = default;
  std::string ToString() const;  // for logs: "b:2", "i:2", or the string itself

private:
  Storage key_;
};

// Key/value table of custom properties and event payloads. Entries keep the order in
// which they were first set; setting an existing key replaces its value in place.
class PropertyTable {
public:
  struct Entry;

  PropertyTable();
  PropertyTable(const PropertyTable&);
  PropertyTable(PropertyTable&&) noexcept;
  PropertyTable& operator=(const PropertyTable&);
  PropertyTable& operator=(PropertyTable&&) noexcept;
  ~PropertyTable();

  // A table of these entries in their order, or nullopt (entries left as they were) when a
  // key repeats: a decoded message with a repeated key is refused, not resolved.
  static std::optional<PropertyTable> FromDistinctEntries(std::vector<Entry>&& entries);
  // The first key that appears a second time in entries, or nullptr when all are distinct.
  static const PropertyKey* FindDuplicateKey(const std::vector<Entry>& entries);

  void Set(const PropertyKey& key, Value value);
  const Value* Find(const PropertyKey& key) const;
  Value* Find(const PropertyKey& key);
  bool Contains(const PropertyKey& key) const { return Find(key) != nullptr; }
  bool Remove(const PropertyKey& key);
  // Copies every entry of other into this table (other's values win).
  void Merge(const PropertyTable& other);

  std::size_t Size() const;
  bool Empty() const { return Size() == 0; }
  const std::vector<Entry>& Entries() const;
  // Equal when both hold the same keys with equal values, whatever their order.
  bool operator==(const PropertyTable& other) const;

private:
  std::vector<Entry> entries_;
};

// One typed value as the game sends it. A byte stays a byte through every round trip.
class Value {
public:
  using Storage = std::variant<std::monostate, bool, std::uint8_t, std::int32_t, float, std::string, Vec2, Vec3, Quat,
                               std::vector<std::int32_t>, std::vector<std::string>, ValueArray, PropertyTable>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool v) : v_(v) {}
  Value(std::uint8_t v) : v_(v) {}
  Value(std::int32_t v) : v_(v) {}
  Value(float v) : v_(v) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(Vec2 v) : v_(v) {}
  Value(Vec3 v) : v_(v) {}
  Value(Quat v) : v_(v) {}
  Value(std::vector<std::int32_t> v) : v_(std::move(v)) {}
  Value(std::vector<std::string> v) : v_(std::move(v)) {}
  Value(ValueArray v) : v_(std::move(v)) {}
  Value(PropertyTable v) : v_(std::move(v)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
  template <class T> bool Is() const { return std::holds_alternative<T>(v_); }
  // The value if it holds exactly T, else nullptr (no conversions: a byte is not an int32).
  template <class T> const T* As() const { return std::get_if<T>(&v_); }
  template <class T> T* As() { return std::get_if<T>(&v_); }

  const Storage& Get() const { return v_; }
  bool operator==(const Value& other) const { return v_ == other.v_; }
  // Readable form for logs, e.g. [1, "a", {b:2=b:7, name="x"}]; cut off with "..." after
  // kMaxTextLength characters, and containers nested deeper than kMaxTextDepth shown as [...].
  std::string ToString() const;
  static constexpr std::size_t kMaxTextLength = 512;
  static constexpr std::size_t kMaxTextDepth = 4;

private:
  Storage v_;
};

struct PropertyTable::Entry {
  PropertyKey key;
  Value value;
  bool operator==(const Entry&) const = default;
};

}  // namespace brimhold
