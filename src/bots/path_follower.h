#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/math/vec3.h"

namespace brimhold {

// Walks a path of corners: the next corner to head for from where the feet are, passing
// each corner once the feet are within reach of it.
class PathFollower {
public:
  static constexpr float Reach = 0.7f;        // sideways
  static constexpr float ReachHeight = 1.6f;  // up or down, for stairs and ramps

  void Follow(std::vector<Vec3> corners);
  void Clear() { corners_.clear(), next_ = 0; }
  // The corner to walk toward; nullopt once the last one is reached (or there is no path).
  std::optional<Vec3> Next(Vec3 feet);
  bool Arrived() const { return next_ >= corners_.size(); }
  // The last corner: where the path goes.
  std::optional<Vec3> Goal() const;

private:
  std::vector<Vec3> corners_;
  std::size_t next_ = 0;
};

// The wanted walking direction as the "Horizontal" (right) and "Vertical" (forward) axes
// of a body turned by `yawDegrees`: full speed, sideways share and forward share.
struct MoveAxes {
  float right = 0;
  float forward = 0;
};
MoveAxes AxesToward(Vec3 feet, float yawDegrees, Vec3 point);

}  // namespace brimhold
