#pragma once

#include <iterator>
#include <ranges>
#include <utility>

#include "platform/math/random.h"

namespace brimhold::utility {

// Fisher-Yates in place: from the last index down to 1, swap with a uniform index in
// [0, i].
template <std::ranges::random_access_range Items> void Shuffle(Items&& items, RandomSource& random) {
  auto first = std::ranges::begin(items);
  for (auto i = std::ranges::distance(items) - 1; i > 0; --i) {
    const int pick = random.Range(0, static_cast<int>(i) + 1);
    std::ranges::iter_swap(first + i, first + pick);
  }
}

// With the current client context's random source.
template <std::ranges::random_access_range Items> void Shuffle(Items&& items) {
  Shuffle(std::forward<Items>(items), RandomSource::Current());
}

}  // namespace brimhold::utility
