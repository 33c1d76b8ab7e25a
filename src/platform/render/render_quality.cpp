/*
 * Turns a quality number into fixed rendering costs after clamping it, so -1 gives level 0 and 7
 * gives level 2.
 */
#include "platform/render/render_quality.h"

#include <algorithm>

namespace brimhold {

RenderQuality RenderQualityLevel(int level) {
  switch (std::clamp(level, 0, RenderQualityLevelCount - 1)) {
    case 0:
      return {0, 0, 140};
    case 1:
      return {1024, 0, 220};
    default:
      return {2048, 4, 400};
  }
}

}  // namespace brimhold
