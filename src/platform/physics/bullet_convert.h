#pragma once

// Private to the physics service: conversions between our maths types and Bullet's.

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold::physics_detail {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

// A quaternion that is not a rotation (the all-zero default, a non-finite one) counts as
// no rotation.
inline btQuaternion ToBt(Quat q) {
  btQuaternion r(q.x, q.y, q.z, q.w);
  const btScalar length2 = r.length2();
  if (!(length2 > btScalar(1e-12)) || !std::isfinite(length2)) return btQuaternion::getIdentity();
  return r / btSqrt(length2);
}
inline Quat FromBt(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}

inline btTransform MakeTransform(Vec3 position, Quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace brimhold::physics_detail
