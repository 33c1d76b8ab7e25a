#pragma once

#include "platform/encoding/enum_names.h"
#include "platform/math/random.h"

namespace brimhold {

struct RoomUtils {
  // A uniformly chosen value of a named enumeration.
  template <NamedEnum E> static E GetRandomEnum() {
    constexpr auto count = EnumNames<E>::names.size();
    return static_cast<E>(RandomSource::Current().Range(0, static_cast<int>(count)));
  }
};

}  // namespace brimhold
