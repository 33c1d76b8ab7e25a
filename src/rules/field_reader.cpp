/*
 * Implements the reading of one JSON object's members into typed values. Each request goes through
 * Field, which notes the key, and then through a Take overload that converts the value and writes
 * the target only on success. Success is judged by comparing the shared reader's error count
 * before and after. Section and EachObject build further FieldReaders for nested objects on the
 * same JsonReader, so problems at every depth end up in one list.
 */
#include "rules/field_reader.h"

namespace brimhold {

FieldRule<std::string> NotEmpty() {
  return [](const std::string& value) -> std::optional<std::string> {
    if (!value.empty()) return std::nullopt;
    return "must not be empty";
  };
}

std::string ExpectedNames(std::span<const std::string_view> names) {
  std::string text;
  for (std::string_view name : names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

// With path "weapons[id=7]" and key "id" this gives "weapons[id=7].id"; at the top level, where
// the path is empty, it gives the key alone.
std::string FieldReader::PathOf(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void FieldReader::Error(std::string_view key, std::string_view message) { reader_.AddError(PathOf(key), message); }

JsonField FieldReader::Field(std::string_view key, bool required) {
  // Noted before the lookup and whatever its outcome, so a member with a bad value is not also
  // reported as unknown by Finish.
  asked_.emplace(key);
  const JsonField self(reader_, &object_, path_, true);
  return required ? self[key] : self.Optional(key);
}

const Json* FieldReader::Member(std::string_view key) { return Field(key, false).Value(); }

bool FieldReader::Take(const JsonField& field, int& out) {
  return TakeRead(field, out, [&] { return field.Int(out); });
}

bool FieldReader::Take(const JsonField& field, float& out) {
  return TakeRead(field, out, [&] { return field.Float(out); });
}

bool FieldReader::Take(const JsonField& field, bool& out) {
  return TakeRead(field, out, [&] { return field.Bool(out); });
}

bool FieldReader::Take(const JsonField& field, std::string& out) {
  return TakeRead(field, out, [&] { return field.String(out); });
}

bool FieldReader::Take(const JsonField& field, std::vector<int>& out) {
  return TakeRead(field, out, [&] {
    std::vector<int> ids(field.Size());
    // A bad element records an error and the loop goes on, so one pass reports them all; TakeRead
    // then drops the whole list.
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = field[i].Int();
    return ids;
  });
}

bool FieldReader::TakeNumbers(const JsonField& field, float* out, std::size_t count, std::string_view expected) {
  const std::size_t before = ErrorCount();
  // Size() may itself record an error, so the count is compared again after it to avoid a second
  // message for the same value. For a Vec2, [1, 2, 3] has size 3 instead of 2 and gives "expected
  // two numbers".
  if (field.Present() && field.Size() != count && ErrorCount() == before)
    reader_.AddError(field.Path(), std::string("expected ") + std::string(expected));
  if (ErrorCount() != before) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (!Take(field[i], out[i])) return false;
  return ErrorCount() == before;
}

bool FieldReader::Take(const JsonField& field, Vec2& out) {
  // Filled first, so out keeps its old value when the second number fails.
  float numbers[2];
  if (!TakeNumbers(field, numbers, 2, "two numbers")) return false;
  out = {numbers[0], numbers[1]};
  return true;
}

bool FieldReader::Take(const JsonField& field, Vec3& out) {
  float numbers[3];
  if (!TakeNumbers(field, numbers, 3, "three numbers")) return false;
  out = {numbers[0], numbers[1], numbers[2]};
  return true;
}

bool FieldReader::Take(const JsonField& field, std::vector<Vec3>& out) {
  const std::size_t before = ErrorCount();
  std::vector<Vec3> vectors(field.Size());
  // The result is ignored on purpose: later vectors are still read, and the error count below
  // decides whether out is replaced.
  for (std::size_t i = 0; i < vectors.size(); ++i) Take(field[i], vectors[i]);
  if (!field.Present() || ErrorCount() != before) return false;
  out = std::move(vectors);
  return true;
}

std::optional<FieldReader> FieldReader::Section(std::string_view key, bool required) {
  const JsonField field = Field(key, required);
  field.Keys();  // reports a missing required section or one that is not an object
  if (!field.Present() || !field.Value()->is_object()) return std::nullopt;
  // The new reader refers into the parsed document, which must outlive it, and starts with no keys
  // asked for, so it needs its own Finish call.
  return FieldReader(reader_, *field.Value(), field.Path());
}

void FieldReader::EachObject(std::string_view key, bool required, const std::function<void(FieldReader&)>& read) {
  const JsonField list = Field(key, required);
  const std::size_t count = list.Size();
  for (std::size_t i = 0; i < count; ++i) {
    const JsonField element = list[i];
    element.Keys();  // reports an element that is not an object
    if (!element.Value()->is_object()) continue;
    FieldReader item(reader_, *element.Value(), element.Path());
    // Finish is left to the callback, as ReadEntries does for its entries.
    read(item);
  }
}

void FieldReader::Finish() {
  for (const auto& [key, value] : object_.items()) {
    if (!asked_.contains(key)) Error(key, "unknown field");
  }
}

}  // namespace brimhold
