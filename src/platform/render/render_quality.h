#pragma once

namespace brimhold {

// What a quality level costs: the shadow map's side (0: no shadows), the window's
// multisampling and how far the world is drawn before the fog closes it.
struct RenderQuality {
  int shadowMapSize = 1024;
  int msaaSamples = 0;
  float drawDistance = 220;
};

inline constexpr int RenderQualityLevelCount = 3;

// Levels 0 (low), 1 (medium), 2 (high); other numbers read as the nearest level.
RenderQuality RenderQualityLevel(int level);

}  // namespace brimhold
