#pragma once

#include <functional>
#include <optional>

#include "platform/math/vec3.h"
#include "platform/ui/ui_widget.h"

namespace brimhold {

// Maps a world point to the screen (pixels, y down), or nothing when it is behind the
// camera. The renderer's camera provides it.
using WorldToScreen = std::function<std::optional<Vec2>(Vec3)>;

// Keeps its children over a point in the world (a name tag over a head): each layout
// places its pivot at the projected point plus offset, and hides it when the point is
// behind the camera or there is no projection.
class UiWorldAnchor : public UiWidget {
public:
  using UiWidget::UiWidget;

  WorldToScreen project;
  Vec3 worldPosition;

  bool Visible() const override { return onScreen_; }

protected:
  void OnLayout(float scale) override;

private:
  bool onScreen_ = false;
};

}  // namespace brimhold
