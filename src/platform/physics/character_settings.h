#pragma once

#include "platform/math/vec3.h"

namespace brimhold {

// The shape and limits of a character capsule. The capsule stands upright; its middle is
// `center` away from the controller's position, and `height` includes both hemispheres.
struct CharacterSettings {
  float height = 2.0f;
  float radius = 0.5f;
  Vec3 center;
  // Highest ledge climbed without jumping, metres.
  float stepOffset = 0.3f;
  // Steepest walkable slope, degrees.
  float slopeLimit = 45.0f;
  // Gap kept between the capsule and what it touches.
  float skinWidth = 0.02f;
  int layer = 0;

  bool operator==(const CharacterSettings&) const = default;
};

}  // namespace brimhold
