#pragma once

#include "net/sync_variable.h"
#include "platform/math/vec3.h"

namespace brimhold {

// Change detector of a position or a velocity: the error is the Euclidean distance.
class SyncVector3Variable final : public SyncVariable<Vec3> {
public:
  using SyncVariable::SyncVariable;
  float GetError(const Vec3& current) const override;
};

}  // namespace brimhold
