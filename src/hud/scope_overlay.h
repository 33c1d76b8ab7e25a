#pragma once

#include "platform/engine/handle.h"
#include "platform/ui/ui_widget.h"

namespace brimhold {

class GameObject;
class Transform;

// The scope's full-screen overlay, drawn behind the rest of the HUD: the scene object a
// scoped weapon puts its overlay under (by the name the weapon looks for) is held here,
// and the overlay shows while that weapon's overlay object is active.
class ScopeOverlay {
public:
  // The holder object, and the overlay's widgets as the parent's next child (built first,
  // it is drawn behind the rest).
  void Build(UiWidget& parent, Transform& owner);
  void Update();
  bool shown() const { return overlay_ && overlay_->active; }
  GameObject* holder() const { return holder_.Get(); }

private:
  Handle<GameObject> holder_;
  UiWidget* overlay_ = nullptr;
};

}  // namespace brimhold
