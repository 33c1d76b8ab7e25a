#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/math/vec3.h"

namespace brimhold::map_json {

// A field that does not hold what a map needs; `field` is its path ("blocks[12].size").
struct FieldError : std::runtime_error {
  FieldError(std::string fieldPath, const std::string& problem)
      : std::runtime_error(problem), field(std::move(fieldPath)) {}
  std::string field;
};

// A JSON value with the path that led to it, for error texts.
class Field {
public:
  Field(const nlohmann::json& value, std::string path) : value_(value), path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  [[noreturn]] void Fail(const std::string& problem) const { throw FieldError(path_, problem); }

  // An object member that must be present, or nullopt-like optional access.
  Field Member(std::string_view key) const;
  bool Has(std::string_view key) const;
  // Refuses members other than these, so that a misspelt field is not silently unused.
  void AllowOnly(std::initializer_list<std::string_view> keys) const;

  std::size_t Size() const;  // of an array
  Field Element(std::size_t index) const;

  float Number() const;
  float PositiveNumber() const;
  std::string Text() const;
  Vec3 Vector() const;
  Vec3 PositiveVector() const;
  std::size_t Index() const;

private:
  const nlohmann::json& value_;
  std::string path_;
};

}  // namespace brimhold::map_json
