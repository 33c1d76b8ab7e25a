#include "content/field_reader.h"

#include <cmath>
#include <limits>

namespace brimhold {
namespace {

std::string Number(float value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

FieldRule<float> Above(float minimum) {
  return [minimum](const float& value) -> std::optional<std::string> {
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

std::optional<std::string> ParseValue(const nlohmann::json& value, int& out) {
  constexpr auto low = std::numeric_limits<int>::min();
  constexpr auto high = std::numeric_limits<int>::max();
  if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::uint64_t{high}) {
    out = static_cast<int>(value.get<std::uint64_t>());
    return std::nullopt;
  }
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const auto number = value.get<std::int64_t>();
    if (number >= low && number <= high) {
      out = static_cast<int>(number);
      return std::nullopt;
    }
  }
  return "must be a whole number";
}

std::optional<std::string> ParseValue(const nlohmann::json& value, float& out) {
  if (value.is_number()) {
    const auto number = value.get<double>();
    if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
      out = static_cast<float>(number);
      return std::nullopt;
    }
  }
  return "must be a number";
}

std::optional<std::string> ParseValue(const nlohmann::json& value, bool& out) {
  if (!value.is_boolean()) return "must be true or false";
  out = value.get<bool>();
  return std::nullopt;
}

std::optional<std::string> ParseValue(const nlohmann::json& value, std::string& out) {
  if (!value.is_string()) return "must be a text";
  out = value.get<std::string>();
  return std::nullopt;
}

std::optional<std::string> ParseValue(const nlohmann::json& value, std::vector<int>& out) {
  std::vector<int> ids;
  if (value.is_array()) {
    for (const nlohmann::json& item : value) {
      int id = 0;
      if (ParseValue(item, id)) return "must be a list of whole numbers";
      ids.push_back(id);
    }
    out = std::move(ids);
    return std::nullopt;
  }
  return "must be a list of whole numbers";
}

std::optional<std::string> ParseValue(const nlohmann::json& value, Vec2& out) {
  Vec2 pair;
  if (value.is_array() && value.size() == 2 && !ParseValue(value[0], pair.x) &&
      !ParseValue(value[1], pair.y)) {
    out = pair;
    return std::nullopt;
  }
  return "must be a pair of numbers";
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
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void FieldReader::Error(std::string_view key, std::string_view message) {
  errors_.Add(PathOf(key), message);
}

const nlohmann::json* FieldReader::Member(std::string_view key, bool required) {
  asked_.emplace(key);
  auto found = object_.find(key);
  if (found != object_.end()) return &*found;
  if (required) Error(key, "missing field");
  return nullptr;
}

std::optional<FieldReader> FieldReader::Section(std::string_view key, bool required) {
  const nlohmann::json* value = Member(key, required);
  if (!value) return std::nullopt;
  if (!value->is_object()) {
    Error(key, "must be an object");
    return std::nullopt;
  }
  return FieldReader(*value, PathOf(key), errors_);
}

void FieldReader::EachObject(std::string_view key, bool required,
                             const std::function<void(FieldReader&)>& read) {
  const nlohmann::json* list = Member(key, required);
  if (!list) return;
  if (!list->is_array()) {
    Error(key, "must be a list");
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string itemPath = PathOf(key) + "[" + std::to_string(i) + "]";
    if (!(*list)[i].is_object()) {
      errors_.Add(itemPath, "must be an object");
      continue;
    }
    FieldReader item((*list)[i], itemPath, errors_);
    read(item);
  }
}

void FieldReader::Finish() {
  for (const auto& [key, value] : object_.items()) {
    if (!asked_.contains(key)) Error(key, "unknown field");
  }
}

}  // namespace brimhold
