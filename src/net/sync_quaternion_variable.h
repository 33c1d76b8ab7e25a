#pragma once

#include "net/sync_variable.h"
#include "platform/math/quat.h"

namespace brimhold {

// Change detector of a rotation: the error is the angle in degrees between the rotations.
// The held value starts as four zeros, 180 degrees from every rotation, so the first tick
// always sends.
class SyncQuaternionVariable final : public SyncVariable<Quat> {
public:
  using SyncVariable::SyncVariable;
  float GetError(const Quat& current) const override;
};

}  // namespace brimhold
