#pragma once

#include <cmath>
#include <cstdint>

#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/net/net_stream.h"

namespace brimhold {

inline bool IsFinite(float f) { return std::isfinite(f); }
inline bool IsFinite(Vec2 v) { return IsFinite(v.x) && IsFinite(v.y); }
inline bool IsFinite(Vec3 v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }
inline bool IsFinite(Quat q) { return IsFinite(q.x) && IsFinite(q.y) && IsFinite(q.z) && IsFinite(q.w); }
inline bool IsFinite(std::uint8_t) { return true; }
inline bool IsFinite(std::int32_t) { return true; }

// Takes the next value of a stream when it is exactly a T and finite; false otherwise (the
// value is used up either way, and out is left as it was).
template <class T> bool ReceiveFinite(NetStream& stream, T& out) {
  const Value value = stream.ReceiveNext();
  const T* read = value.As<T>();
  if (!read || !IsFinite(*read)) return false;
  out = *read;
  return true;
}

}  // namespace brimhold
