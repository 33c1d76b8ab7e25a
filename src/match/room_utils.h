#pragma once

#include <random>

#include "util/enum_names.h"

namespace brimhold {

struct RoomUtils {
  // A uniformly chosen value of a named enumeration.
  template <NamedEnum E>
  static E GetRandomEnum() {
    static thread_local std::mt19937 generator{std::random_device{}()};
    constexpr auto count = EnumNames<E>::names.size();
    std::uniform_int_distribution<int> pick(0, static_cast<int>(count) - 1);
    return static_cast<E>(pick(generator));
  }
};

}  // namespace brimhold
