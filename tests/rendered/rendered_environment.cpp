#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/window.h"

namespace {

// Off screen and silent unless the caller chose a display (Xvfb) or a sound driver; and
// the allocator settings the game uses, as Mesa's software renderer allocates per draw.
class RenderedEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    brimhold::KeepAllocatorMemoryForDrawing();
  }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new RenderedEnvironment);

}  // namespace
