/*
 * Walks a map's JSON through Field objects, each pairing a value with the path that led to it.
 * Member and Element step down and extend the path, and the typed getters check the value before
 * they convert it. A wrong value throws FieldError, so reading ends at the first problem. A Field
 * only refers to its value, so the JSON document must outlive it.
 */
#include "content/map_json_reader.h"

#include <cmath>

namespace brimhold::map_json {

Field Field::Member(std::string_view key) const {
  if (!value_.is_object()) Fail("must be an object");
  const std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  auto it = value_.find(key);
  if (it == value_.end()) throw FieldError(path, "is missing");
  return Field(*it, path);
}

bool Field::Has(std::string_view key) const { return value_.is_object() && value_.contains(key); }

void Field::AllowOnly(std::initializer_list<std::string_view> keys) const {
  if (!value_.is_object()) Fail("must be an object");
  for (const auto& [key, unused] : value_.items()) {
    bool known = false;
    for (std::string_view allowed : keys) known = known || key == allowed;
    if (!known) throw FieldError(path_.empty() ? key : path_ + "." + key, "is not a known field");
  }
}

std::size_t Field::Size() const {
  if (!value_.is_array()) Fail("must be an array");
  return value_.size();
}

Field Field::Element(std::size_t index) const {
  // An index past the end throws the JSON library's own exception, not a FieldError, so callers
  // should stay below Size().
  return Field(value_.at(index), path_ + "[" + std::to_string(index) + "]");
}

float Field::Number() const {
  if (!value_.is_number()) Fail("must be a number");
  const double number = value_.get<double>();
  if (!std::isfinite(number) || std::abs(number) > 1e6) Fail("must be a number within a million");
  return static_cast<float>(number);
}

float Field::PositiveNumber() const {
  const float number = Number();
  // Tests the value after it was narrowed to float: 1e-60 becomes 0 and is refused.
  if (!(number > 0)) Fail("must be positive");
  return number;
}

std::string Field::Text() const {
  if (!value_.is_string()) Fail("must be a string");
  return value_.get<std::string>();
}

Vec3 Field::Vector() const {
  if (!value_.is_array() || value_.size() != 3) Fail("must be an array of 3 numbers");
  return {Element(0).Number(), Element(1).Number(), Element(2).Number()};
}

Vec3 Field::PositiveVector() const {
  const Vec3 v = Vector();
  if (!(v.x > 0 && v.y > 0 && v.z > 0)) Fail("must be positive");
  return v;
}

std::size_t Field::Index() const {
  // The JSON library stores 2.0 as a floating-point number, so it is refused here although it is
  // whole.
  if (!value_.is_number_integer() || value_.get<long long>() < 0) Fail("must be a whole number of 0 or more");
  return static_cast<std::size_t>(value_.get<long long>());
}

}  // namespace brimhold::map_json
