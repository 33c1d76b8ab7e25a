#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json.h"

namespace brimhold {

class JsonField;

// Collects what is wrong with one JSON document while the game reads it field by field,
// each error naming the source and the field:
//   "data/weapons.json: weapons[3].damage: expected a number"
// Reading never throws and never stops at the first error: a bad field gives its default,
// so one pass reports everything wrong with a file.
class JsonReader {
public:
  explicit JsonReader(std::string source) : source_(std::move(source)) {}

  // Parses text; a failure is recorded and gives nothing.
  std::optional<Json> Parse(std::string_view text);
  // The top of a document; it must outlive the fields read from it.
  JsonField Root(const Json& document);

  // Records an error about the field at path (for the caller's own checks, such as a value
  // out of its range). The same error is recorded once.
  void AddError(std::string_view path, std::string_view message);

  bool Ok() const { return errors_.empty(); }
  const std::vector<std::string>& Errors() const { return errors_; }
  // Writes every error to the log; returns Ok().
  bool LogErrors() const;

private:
  std::string source_;
  std::vector<std::string> errors_;
};

// One place in a document being read: a value, or the absence of one, and its path.
// A required field that is absent is an error when it is read or descended into; an
// optional one just gives the default. A field of the wrong type is always an error.
class JsonField {
public:
  JsonField(JsonReader& reader, const Json* value, std::string path, bool required)
      : reader_(&reader), value_(value), path_(std::move(path)), required_(required) {}

  // A member that must be there.
  JsonField operator[](std::string_view member) const { return Member(member, true); }
  // A member that may be left out.
  JsonField Optional(std::string_view member) const { return Member(member, false); }
  // An element of an array; one past the end is missing.
  JsonField operator[](std::size_t index) const;

  bool Present() const { return value_ != nullptr; }
  const std::string& Path() const { return path_; }
  // The value itself, null when absent.
  const Json* Value() const { return value_; }

  // The number of elements of an array, 0 (and an error) for anything else.
  std::size_t Size() const;
  // The member names of an object in order, none (and an error) for anything else.
  std::vector<std::string> Keys() const;

  int Int(int defaultValue = 0) const;
  float Float(float defaultValue = 0) const;
  bool Bool(bool defaultValue = false) const;
  std::string String(std::string_view defaultValue = {}) const;

private:
  JsonField Member(std::string_view member, bool required) const;
  JsonField Absent(std::string path, bool required) const { return {*reader_, nullptr, std::move(path), required}; }
  // The value when it is present and passes isType; otherwise records why not and gives null.
  template <class IsType> const Json* Expect(IsType isType, std::string_view expected) const;

  JsonReader* reader_;
  const Json* value_;
  std::string path_;
  bool required_;
};

}  // namespace brimhold
