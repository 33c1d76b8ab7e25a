/*
 * Reads a parsed document into game values through fields that each carry a pointer into it, a
 * path and a required flag. Descending yields a new field and a typed read yields a plain value;
 * both go through Expect, which checks the type and sends failures to the shared reader. A failed
 * read falls back to the caller's default, so reading carries on while the errors gather. The
 * reader must outlive its fields, which hold a plain pointer to it.
 */
#include "platform/json/json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/log/log.h"

namespace brimhold {
namespace {

bool FitsInt(const Json& v) {
  // The library counts unsigned values as integers too, so they are tested first:
  // 18446744073709551615 read as a signed 64-bit value would wrap to -1 and pass.
  if (v.is_number_unsigned())
    return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
  }
  return false;
}

// A whole number the game's integers cannot hold, however it is written ("1e12" included).
bool BeyondInt(const Json& v) {
  constexpr double lowest = std::numeric_limits<int>::min();
  constexpr double highest = std::numeric_limits<int>::max();
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() > static_cast<std::uint64_t>(highest);
  if (v.is_number_integer()) return !FitsInt(v);
  if (!v.is_number_float()) return false;
  const double d = v.get<double>();
  // 3e9 is stored as a float yet is whole, so it counts as out of range; 2.5 is not whole and 3.0
  // is within bounds, so Int reports both as a wrong type instead.
  return std::floor(d) == d && (d < lowest || d > highest);
}

bool FitsFloat(const Json& v) { return std::isfinite(static_cast<float>(v.get<double>())); }

}  // namespace

std::optional<Json> JsonReader::Parse(std::string_view text) {
  std::string error;
  std::optional<Json> document = ParseJson(text, &error);
  if (!document) AddError({}, error);
  return document;
}

JsonField JsonReader::Root(const Json& document) { return {*this, &document, {}, true}; }

void JsonReader::AddError(std::string_view path, std::string_view message) {
  std::string text = source_ + ": ";
  if (!path.empty()) text.append(path).append(": ");
  text.append(message);
  if (std::find(errors_.begin(), errors_.end(), text) == errors_.end()) errors_.push_back(std::move(text));
}

bool JsonReader::LogErrors() const {
  for (const std::string& error : errors_) LogError(error);
  return Ok();
}

template <class IsType> const Json* JsonField::Expect(IsType isType, std::string_view expected) const {
  // Absence is judged before type. A JSON null is present, so it fails as a wrong type even in an
  // optional field.
  if (!value_) {
    if (required_) reader_->AddError(path_, "missing");
    return nullptr;
  }
  if (isType(*value_)) return value_;
  reader_->AddError(path_, std::string("expected ") + std::string(expected));
  return nullptr;
}

JsonField JsonField::Member(std::string_view member, bool required) const {
  std::string path = path_.empty() ? std::string(member) : path_ + "." + std::string(member);
  const Json* object = Expect([](const Json& v) { return v.is_object(); }, "an object");
  // Either the failure is already recorded or the parent is an absent optional, so the child is
  // not required: a missing "stats" read down to "stats.hp" gives one error, not two.
  if (!object) return Absent(std::move(path), false);
  const auto found = object->find(std::string(member));
  if (found == object->end()) return Absent(std::move(path), required);
  return {*reader_, &*found, std::move(path), true};
}

JsonField JsonField::operator[](std::size_t index) const {
  std::string path = path_ + "[" + std::to_string(index) + "]";
  const Json* array = Expect([](const Json& v) { return v.is_array(); }, "an array");
  if (!array) return Absent(std::move(path), false);
  if (index >= array->size()) return Absent(std::move(path), true);
  return {*reader_, &(*array)[index], std::move(path), true};
}

std::size_t JsonField::Size() const {
  const Json* array = Expect([](const Json& v) { return v.is_array(); }, "an array");
  // An absent optional array counts as empty without an error, so a loop over it does nothing.
  return array ? array->size() : 0;
}

std::vector<std::string> JsonField::Keys() const {
  std::vector<std::string> keys;
  const Json* object = Expect([](const Json& v) { return v.is_object(); }, "an object");
  if (object)
    for (const auto& item : object->items()) keys.push_back(item.key());
  return keys;
}

int JsonField::Int(int defaultValue) const {
  // Tested before Expect, which would report 3000000000 as "expected an integer" rather than out
  // of range.
  if (value_ && BeyondInt(*value_)) {
    reader_->AddError(path_, "out of range (from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
                                 std::to_string(std::numeric_limits<int>::max()) + ")");
    return defaultValue;
  }
  const Json* value = Expect(FitsInt, "an integer");
  return value ? static_cast<int>(value->get<std::int64_t>()) : defaultValue;
}

float JsonField::Float(float defaultValue) const {
  // The number test guards FitsFloat, whose conversion throws on a string or an object.
  if (value_ && value_->is_number() && !FitsFloat(*value_)) {
    reader_->AddError(path_, "out of range (too large for a number)");
    return defaultValue;
  }
  const Json* value = Expect([](const Json& v) { return v.is_number(); }, "a number");
  return value ? static_cast<float>(value->get<double>()) : defaultValue;
}

bool JsonField::Bool(bool defaultValue) const {
  const Json* value = Expect([](const Json& v) { return v.is_boolean(); }, "a boolean");
  return value ? value->get<bool>() : defaultValue;
}

std::string JsonField::String(std::string_view defaultValue) const {
  const Json* value = Expect([](const Json& v) { return v.is_string(); }, "a string");
  return value ? value->get<std::string>() : std::string(defaultValue);
}

}  // namespace brimhold
