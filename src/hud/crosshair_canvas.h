#pragma once

#include "hud/owned_canvas.h"
#include "platform/engine/component.h"
#include "platform/engine/registration.h"
#include "platform/ui/ui_image.h"

namespace brimhold {

// The crosshair's four arms, the hit marker and the damage direction indicator, on a
// canvas of their own: hidden at start, shown when the room's queue runs, hidden at the
// round's end.
class CrosshairCanvas : public Component {
public:
  static constexpr int SortOrder = 4;
  static CrosshairCanvas* Instance();

  UiWidget* Canvas = nullptr;
  UiWidget* root = nullptr;
  UiImage* top = nullptr;
  UiImage* bottom = nullptr;
  UiImage* left = nullptr;
  UiImage* right = nullptr;
  UiWidget* hitMarker = nullptr;
  UiWidget* damageIndicator = nullptr;
  UiImage* damageArrow = nullptr;

  void SetHitMarker(float alpha) { hitMarker->alpha = alpha; }
  UiCanvas* canvas() const { return canvas_.get(); }

protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override { canvas_.Release(); }

private:
  OwnedCanvas canvas_;
  Registration queueListener_, phaseListener_;
};

}  // namespace brimhold
