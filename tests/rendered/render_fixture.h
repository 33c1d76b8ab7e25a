#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace brimhold::testing {

inline constexpr int kTestWidth = 320;
inline constexpr int kTestHeight = 180;

inline std::unique_ptr<Window> OpenTestWindow(std::string* error) {
  return Window::Open({kTestWidth, kTestHeight, false, false, 0, "test"}, error);
}

// A small off-screen window with a renderer; the test is skipped where no GL context can
// be made.
class RenderedTest : public ::testing::Test {
protected:
  void Open(int qualityLevel) {
    std::string error;
    window_ = OpenTestWindow(&error);
    if (!window_) GTEST_SKIP() << "no GL context here: " << error;
    renderer_ = Renderer::Create(window_->IsEs(), RenderQualityLevel(qualityLevel), &error);
    ASSERT_TRUE(renderer_) << error;
  }

  ScreenImage Render(const Camera& camera, const SceneLighting& lighting = {}) {
    renderer_->RenderFrame(camera, lighting, window_->Width(), window_->Height());
    return window_->ReadPixels();
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
};

struct Rgb {
  int r, g, b;
};

// Pixels lie row by row, four bytes each, and the fourth is ignored. In a picture 320 wide, (2, 1)
// starts at byte (320 + 2) * 4 = 1288. x and y must lie inside the picture.
inline Rgb PixelAt(const ScreenImage& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

// Channels are compared one by one, not summed: at tolerance 3, (252, 3, 0) still matches (255, 0,
// 0).
inline bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Rendered tests keep their pictures in the build folder (BRIMHOLD_PICTURE_DIR, set by the
// build), never in the source tree.
inline bool KeepPicture(const ScreenImage& image, const std::string& name) {
  const std::filesystem::path folder = BRIMHOLD_PICTURE_DIR;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return WritePng(image, (folder / name).string());
}

}  // namespace brimhold::testing
