#pragma once

#include "platform/engine/handle.h"
#include "platform/ui/text.h"

namespace brimhold {

// Shows the average frame rate on a label, refreshed every updateInterval seconds.
class FrameRate : public Component {
public:
  float accum = 0;
  int frames = 0;
  Handle<Text> TextUI;
  float framerate = 0;
  float timeleft = 0;
  float updateInterval = 0.5f;

protected:
  void Start() override;
  void Update() override;
};

}  // namespace brimhold
