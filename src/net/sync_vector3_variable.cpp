/*
 * Gives the distance between a sampled vector and the one held for sending.
 */
#include "net/sync_vector3_variable.h"

namespace brimhold {

float SyncVector3Variable::GetError(const Vec3& current) const { return Vec3::Distance(current, Position()); }

}  // namespace brimhold
