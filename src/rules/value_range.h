#pragma once

#include <optional>
#include <string>

namespace brimhold {

// The bounds a number read from a data file, a config or the command line must
// lie within. Every such number has both, so that no authored value can reach a
// size or a time the game cannot hold.
template <class T> struct ValueRange {
  T lowest{};
  T highest{};
  bool lowestExcluded = false;  // the value must lie above lowest, not merely at it

  constexpr bool Contains(T value) const {
    return (lowestExcluded ? value > lowest : value >= lowest) && value <= highest;
  }
};

template <class T> constexpr ValueRange<T> Between(T lowest, T highest) { return {lowest, highest, false}; }

constexpr ValueRange<float> Above(float lowest, float highest) { return {lowest, highest, true}; }

// What is wrong with value ("must be > 0", "must be <= 100"), or nothing when
// it is in range.
std::optional<std::string> RangeProblem(const ValueRange<int>& range, int value);
std::optional<std::string> RangeProblem(const ValueRange<float>& range, float value);

// A number as a person writes it: "0.5", "100", never "0.500000".
std::string NumberText(float value);

}  // namespace brimhold
