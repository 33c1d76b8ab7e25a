/*
 * Averages the rate of the frames in each interval and writes it to the label; without a label the
 * component removes itself.
 */
#include "hud/frame_rate.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/clock.h"
#include "platform/engine/object_registry.h"

namespace brimhold {

void FrameRate::Start() {
  if (!TextUI) {
    Destroy(this);
    return;
  }
  timeleft = updateInterval;
}

void FrameRate::Update() {
  if (!TextUI) return;
  const Time& time = Time::Current();
  // A paused frame (no scaled time) has no rate to count.
  if (time.deltaTime() <= 0) return;
  timeleft -= time.deltaTime();
  // Dividing the scale by the scaled delta gives the real rate: at half speed, 0.5 / 0.01 s is 50
  // frames per second.
  accum += time.timeScale() / time.deltaTime();
  ++frames;
  if (timeleft > 0) return;
  framerate = accum / static_cast<float>(frames);
  char shown[32];
  // Rounded and padded to three digits, so 58.6 shows as 059.
  std::snprintf(shown, sizeof shown, "%03ld", std::lround(framerate));
  TextUI->text = std::string("FPS: <color=orange>") + shown + "</color>";
  timeleft = updateInterval;
  accum = 0;
  frames = 0;
}

}  // namespace brimhold
