/*
 * Supplies the value rules and the reader that applies paths, error reports and key tracking to
 * one JSON object. A rule is a closure that returns the problem text, or nothing when the value
 * passes. Each lookup goes through Field, which notes the key as asked for, and Finish compares
 * the members of the object with those notes. Finish must therefore come after the last read, or
 * fields still to be read would be reported as unknown.
 */
#include "content/field_reader.h"

namespace brimhold {
namespace {

std::string Number(float value) {
  std::string text = std::to_string(value);
  // to_string writes six decimals, so 0.5 arrives as "0.500000" and leaves as "0.5". For 60 the
  // trimming stops at the point, giving "60.", and the next line removes the point; the zero of 60
  // itself is kept.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

FieldRule<float> Above(float minimum) {
  return [minimum](const float& value) -> std::optional<std::string> {
    // Tests for the passing case, so a NaN, which fails every such comparison, is reported as a
    // problem.
    if (value > minimum) return std::nullopt;
    return "must be > " + Number(minimum);
  };
}

FieldRule<float> AtLeast(float minimum) {
  return [minimum](const float& value) -> std::optional<std::string> {
    if (value >= minimum) return std::nullopt;
    return "must be >= " + Number(minimum);
  };
}

FieldRule<float> Between(float minimum, float maximum) {
  return [minimum, maximum](const float& value) -> std::optional<std::string> {
    // Both ends are allowed.
    if (value >= minimum && value <= maximum) return std::nullopt;
    return "must be between " + Number(minimum) + " and " + Number(maximum);
  };
}

FieldRule<int> AtLeast(int minimum) {
  return [minimum](const int& value) -> std::optional<std::string> {
    if (value >= minimum) return std::nullopt;
    return "must be >= " + std::to_string(minimum);
  };
}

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

std::string FieldReader::PathOf(std::string_view key) const {
  // With the path "weapons[3]" the key "cost" gives "weapons[3].cost"; at the root, where the path
  // is empty, it gives just "cost".
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void FieldReader::Error(std::string_view key, std::string_view message) {
  reader_.AddError(PathOf(key), message);
}

JsonField FieldReader::Field(std::string_view key, bool required) {
  // Noted before the lookup, whether or not the member exists.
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
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = field[i].Int();
    return ids;
  });
}

bool FieldReader::Take(const JsonField& field, Vec2& out) {
  const std::size_t before = ErrorCount();
  // Adds the message only if asking for the size has not already recorded an error, so one wrong
  // value is not reported twice.
  if (field.Present() && field.Size() != 2 && ErrorCount() == before)
    reader_.AddError(field.Path(), "expected two numbers");
  Vec2 pair;
  // The list [1, 2, 3] yields two readable numbers but still fails, because the size check raised
  // the error count. Reading into a local pair leaves the target untouched on failure.
  if (!Take(field[0], pair.x) || !Take(field[1], pair.y) || ErrorCount() != before) return false;
  out = pair;
  return true;
}

std::optional<FieldReader> FieldReader::Section(std::string_view key, bool required) {
  const JsonField field = Field(key, required);
  field.Keys();  // reports a missing required section or one that is not an object
  if (!field.Present() || !field.Value()->is_object()) return std::nullopt;
  // The nested reader reports into the same error list but starts with no asked keys, so whoever
  // receives it must call Finish on it.
  return FieldReader(reader_, *field.Value(), field.Path());
}

void FieldReader::EachObject(std::string_view key, bool required,
                             const std::function<void(FieldReader&)>& read) {
  const JsonField list = Field(key, required);
  const std::size_t count = list.Size();
  for (std::size_t i = 0; i < count; ++i) {
    const JsonField element = list[i];
    element.Keys();  // reports an element that is not an object
    // Skips only this element; the ones after it are still read.
    if (!element.Value()->is_object()) continue;
    FieldReader item(reader_, *element.Value(), element.Path());
    read(item);
  }
}

void FieldReader::Finish() {
  for (const auto& [key, value] : object_.items()) {
    if (!asked_.contains(key)) Error(key, "unknown field");
  }
}

}  // namespace brimhold
