#pragma once

#include "platform/engine/component.h"
#include "platform/math/color.h"
#include "platform/math/vec3.h"

namespace brimhold {

// A picture on the screen; the UI draws it while visible, scaled and tinted.
class Image : public Component {
public:
  bool visible = true;
  Vec3 scale{1, 1, 1};
  Color color{1, 1, 1, 1};
};

}  // namespace brimhold
