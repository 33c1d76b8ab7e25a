#pragma once

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/load_errors.h"
#include "platform/math/vec2.h"
#include "util/enum_names.h"

namespace brimhold {

// A check on a value that was read: the problem, or nothing when the value is fine.
template <class T>
using FieldRule = std::function<std::optional<std::string>(const T&)>;

FieldRule<float> Above(float minimum);
FieldRule<float> AtLeast(float minimum);
FieldRule<float> Between(float minimum, float maximum);
FieldRule<int> AtLeast(int minimum);
FieldRule<std::string> NotEmpty();

// Converts one JSON value; the problem when its type or value does not fit.
std::optional<std::string> ParseValue(const nlohmann::json& value, int& out);
std::optional<std::string> ParseValue(const nlohmann::json& value, float& out);
std::optional<std::string> ParseValue(const nlohmann::json& value, bool& out);
std::optional<std::string> ParseValue(const nlohmann::json& value, std::string& out);
std::optional<std::string> ParseValue(const nlohmann::json& value, std::vector<int>& out);
std::optional<std::string> ParseValue(const nlohmann::json& value, Vec2& out);
std::string ExpectedNames(std::span<const std::string_view> names);

template <NamedEnum E>
std::optional<std::string> ParseValue(const nlohmann::json& value, E& out) {
  const auto& names = EnumNames<E>::names;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == text) {
        out = static_cast<E>(i);
        return std::nullopt;
      }
    }
  }
  return "must be one of " + ExpectedNames(names);
}

// Reads the members of one JSON object of a data file. Every problem is recorded with the
// object's path and the member's key; a value with a problem leaves its target unchanged.
// Finish reports the members that were never asked for as unknown fields.
class FieldReader {
public:
  FieldReader(const nlohmann::json& object, std::string path, LoadErrors& errors)
      : object_(object), path_(std::move(path)), errors_(errors) {}

  const std::string& Path() const { return path_; }
  // Entries name themselves by id once it is known: "weapons[id=7]" rather than "weapons[3]".
  void SetPath(std::string path) { path_ = std::move(path); }
  LoadErrors& Errors() { return errors_; }
  void Error(std::string_view key, std::string_view message);

  // The member, or nullptr when it is absent (reported as missing when required).
  const nlohmann::json* Member(std::string_view key, bool required);

  template <class T>
  bool Required(std::string_view key, T& out, const FieldRule<T>& rule = {}) {
    const nlohmann::json* value = Member(key, true);
    return value && Read(key, *value, out, rule);
  }

  template <class T>
  bool Optional(std::string_view key, T& out, const FieldRule<T>& rule = {}) {
    const nlohmann::json* value = Member(key, false);
    return value && Read(key, *value, out, rule);
  }

  // A nested object, or nothing when absent (reported when required) or not an object.
  std::optional<FieldReader> Section(std::string_view key, bool required);

  // Each object of an array member, with the path "key[index]"; a member of the array that
  // is not an object is reported and skipped.
  void EachObject(std::string_view key, bool required,
                  const std::function<void(FieldReader&)>& read);

  std::string PathOf(std::string_view key) const;

  void Finish();

private:
  template <class T>
  bool Read(std::string_view key, const nlohmann::json& value, T& out, const FieldRule<T>& rule) {
    T parsed = out;
    std::optional<std::string> problem = ParseValue(value, parsed);
    if (!problem && rule) problem = rule(parsed);
    if (problem) {
      Error(key, *problem);
      return false;
    }
    out = std::move(parsed);
    return true;
  }

  const nlohmann::json& object_;
  std::string path_;
  LoadErrors& errors_;
  std::set<std::string, std::less<>> asked_;
};

}  // namespace brimhold
