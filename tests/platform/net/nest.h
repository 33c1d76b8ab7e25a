#pragma once

#include <utility>

#include "platform/net/value.h"

namespace brimhold {

// inner wrapped in `levels` one-element arrays. Written out as ValueArray{ValueArray{}}
// it would not nest: braces around a single ValueArray copy it (clang does, as the
// standard says).
inline Value Nest(Value inner, int levels) {
  for (int i = 0; i < levels; ++i) inner = Value(ValueArray{std::move(inner)});
  return inner;
}

}  // namespace brimhold
