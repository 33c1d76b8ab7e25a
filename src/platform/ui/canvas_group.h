#pragma once

#include "platform/engine/component.h"

namespace brimhold {

// Opacity and touch handling of a group of widgets; the UI reads it when it draws and
// routes touches. Fades change alpha over time.
class CanvasGroup : public Component {
public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace brimhold
