#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <ranges>
#include <utility>

namespace brimhold::Utility {

// The random source of the current client context used by Shuffle; seeded from the
// device on first use, or by SeedShuffle for a reproducible run.
std::mt19937& ShuffleRandom();
void SeedShuffle(std::uint32_t seed);

// Fisher-Yates in place: from the last index down to 1, swap with a uniform index in
// [0, i].
template <std::ranges::random_access_range Items, class Random>
void Shuffle(Items&& items, Random& random) {
  auto first = std::ranges::begin(items);
  for (auto i = std::ranges::distance(items) - 1; i > 0; --i) {
    std::uniform_int_distribution<decltype(i)> pick(0, i);
    std::ranges::iter_swap(first + i, first + pick(random));
  }
}

template <std::ranges::random_access_range Items>
void Shuffle(Items&& items) {
  Shuffle(std::forward<Items>(items), ShuffleRandom());
}

}  // namespace brimhold::Utility
