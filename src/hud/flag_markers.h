#pragma once

#include <array>

#include "match/team.h"
#include "platform/math/vec3.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_text.h"

namespace brimhold {

// The two flags' markers over their world positions, in their team's colour, placed for
// the camera each frame.
class FlagMarkers {
public:
  void Build(UiWidget& parent);
  void Set(Team team, bool shown, Vec3 position);
  void Place(const Camera& camera, Vec2 screen, float canvasScale);
  const UiText* Marker(Team team) const;

private:
  struct Flag {
    UiText* label = nullptr;
    bool shown = false;
    Vec3 position;
  };
  std::array<Flag, 2> markers_;
};

}  // namespace brimhold
