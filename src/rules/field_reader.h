#pragma once

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/encoding/enum_names.h"
#include "platform/json/json.h"
#include "platform/json/json_reader.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "rules/value_range.h"

namespace brimhold {

// A check on a value that was read: the problem, or nothing when the value is fine.
template <class T> using FieldRule = std::function<std::optional<std::string>(const T&)>;

FieldRule<std::string> NotEmpty();

std::string ExpectedNames(std::span<const std::string_view> names);

// The number type inside the values the reader bounds: numbers, lists of ids, vectors.
template <class T> struct RangedElement {};
template <> struct RangedElement<int> { using type = int; };
template <> struct RangedElement<float> { using type = float; };
template <> struct RangedElement<std::vector<int>> { using type = int; };
template <> struct RangedElement<Vec2> { using type = float; };
template <> struct RangedElement<Vec3> { using type = float; };
template <> struct RangedElement<std::vector<Vec3>> { using type = float; };

template <class T>
concept Ranged = requires {
  typename RangedElement<T>::type;
};
template <Ranged T> using ElementOf = typename RangedElement<T>::type;

// Reads the members of one object of a data file on top of the shared JSON reader, adding
// what the data files need: ranges and rules, enumeration names, entries renamed by id, and
// members nobody asked for reported as unknown fields (Finish). Every number is read with
// its range (the number overloads take one). A value with a problem is reported and leaves
// its target unchanged.
class FieldReader {
public:
  FieldReader(JsonReader& reader, const Json& object, std::string path)
      : reader_(reader), object_(object), path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  // Entries name themselves by id once it is known: "weapons[id=7]" rather than "weapons[3]".
  void SetPath(std::string path) { path_ = std::move(path); }
  std::string PathOf(std::string_view key) const;

  std::size_t ErrorCount() const { return reader_.Errors().size(); }
  void Error(std::string_view key, std::string_view message);

  // The member if present (nullptr otherwise), counted as asked for.
  const Json* Member(std::string_view key);

  template <class T>
  requires(!Ranged<T>) bool Required(std::string_view key, T& out, const FieldRule<T>& rule = {}) {
    return Read(key, Field(key, true), out, rule);
  }

  template <class T>
  requires(!Ranged<T>) bool Optional(std::string_view key, T& out, const FieldRule<T>& rule = {}) {
    return Read(key, Field(key, false), out, rule);
  }

  // Numbers, and lists and vectors of them, each element within range.
  template <Ranged T> bool Required(std::string_view key, T& out, const ValueRange<ElementOf<T>>& range) {
    return ReadRanged(Field(key, true), out, range);
  }

  template <Ranged T> bool Optional(std::string_view key, T& out, const ValueRange<ElementOf<T>>& range) {
    return ReadRanged(Field(key, false), out, range);
  }

  // A nested object, or nothing when it is absent (reported when required) or not an object.
  std::optional<FieldReader> Section(std::string_view key, bool required);

  // Each object of an array member, with the path "key[index]"; an element that is not an
  // object is reported and skipped.
  void EachObject(std::string_view key, bool required, const std::function<void(FieldReader&)>& read);

  void Finish();

private:
  JsonField Field(std::string_view key, bool required);

  bool Take(const JsonField& field, int& out);
  bool Take(const JsonField& field, float& out);
  bool Take(const JsonField& field, bool& out);
  bool Take(const JsonField& field, std::string& out);
  bool Take(const JsonField& field, std::vector<int>& out);
  bool Take(const JsonField& field, Vec2& out);
  bool Take(const JsonField& field, Vec3& out);
  bool Take(const JsonField& field, std::vector<Vec3>& out);
  // An array of exactly count numbers.
  bool TakeNumbers(const JsonField& field, float* out, std::size_t count, std::string_view expected);

  // The shared reader records why a value cannot be read and answers with a default; a value
  // counts as read when it is there and reading it recorded no new problem.
  template <class T, class Get> bool TakeRead(const JsonField& field, T& out, Get get) {
    const std::size_t before = ErrorCount();
    T value = get();
    if (!field.Present() || ErrorCount() != before) return false;
    out = std::move(value);
    return true;
  }

  template <NamedEnum E> bool Take(const JsonField& field, E& out) {
    std::string name;
    if (!Take(field, name)) return false;
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) {
        out = static_cast<E>(i);
        return true;
      }
    }
    reader_.AddError(field.Path(), "must be one of " + ExpectedNames(names));
    return false;
  }

  template <class T> bool Read(std::string_view key, const JsonField& field, T& out, const FieldRule<T>& rule) {
    T value = out;
    if (!Take(field, value)) return false;
    if (rule) {
      if (std::optional<std::string> problem = rule(value)) {
        Error(key, *problem);
        return false;
      }
    }
    out = std::move(value);
    return true;
  }

  // Calls check(number, path suffix) for each number in a value: "" for a number, "[i]" for
  // an element, "[i][j]" for a list of vectors.
  template <class Check> static void EachNumber(int value, Check check) { check(value, ""); }
  template <class Check> static void EachNumber(float value, Check check) { check(value, ""); }
  template <class Check> static void EachNumber(const std::vector<int>& values, Check check) {
    for (std::size_t i = 0; i < values.size(); ++i) check(values[i], Index(i));
  }
  template <class Check> static void EachNumber(Vec2 value, Check check) {
    check(value.x, Index(0));
    check(value.y, Index(1));
  }
  template <class Check> static void EachNumber(Vec3 value, Check check) {
    check(value.x, Index(0));
    check(value.y, Index(1));
    check(value.z, Index(2));
  }
  template <class Check> static void EachNumber(const std::vector<Vec3>& values, Check check) {
    for (std::size_t i = 0; i < values.size(); ++i)
      EachNumber(values[i], [&](float n, const std::string& inner) { check(n, Index(i) + inner); });
  }
  static std::string Index(std::size_t i) { return "[" + std::to_string(i) + "]"; }

  template <Ranged T> bool ReadRanged(const JsonField& field, T& out, const ValueRange<ElementOf<T>>& range) {
    T value = out;
    if (!Take(field, value)) return false;
    bool inRange = true;
    EachNumber(value, [&](ElementOf<T> number, const std::string& suffix) {
      if (std::optional<std::string> problem = RangeProblem(range, number)) {
        reader_.AddError(field.Path() + suffix, *problem);
        inRange = false;
      }
    });
    if (!inRange) return false;
    out = std::move(value);
    return true;
  }

  JsonReader& reader_;
  const Json& object_;
  std::string path_;
  std::set<std::string, std::less<>> asked_;
};

}  // namespace brimhold
