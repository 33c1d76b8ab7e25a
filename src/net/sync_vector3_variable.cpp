#include "net/sync_vector3_variable.h"

#include <cmath>

namespace brimhold {

float SyncVector3Variable::GetError(const Vec3& current) const {
  const Vec3 d = current - Position();
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace brimhold
