#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brimhold {

struct WindowSettings {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  int msaaSamples = 0;
  std::string title = "Brimhold";
};

// Pixels read back from the screen: RGBA, rows from the top.
struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The one game window with its GPU context: OpenGL ES 3.0, or desktop OpenGL 3.3 core
// where ES cannot be had. Resizable and high-DPI aware: sizes are drawable pixels.
class Window {
public:
  // Null, with the reason in `error`, when there is no display or no context.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error);
  // Whether a window could be opened at all here, and if not, why.
  static bool DisplayAvailable(std::string* reason);

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int Width() const;
  int Height() const;
  // Drawable pixels per window point (2 on a high-DPI screen), for the UI's scale.
  float PixelsPerPoint() const;
  // Finds a GL function of the current context by name, for renderers that load their own.
  static void* GlFunction(const char* name);
  bool IsEs() const { return es_; }
  // "OpenGL ES 3.2 Mesa ..." as the driver names itself.
  std::string ContextDescription() const;

  void ToggleFullscreen();
  void SetRelativeMouse(bool on);
  void Present();
  // The back buffer as drawn so far this frame.
  ScreenImage ReadPixels() const;

private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl, bool es);
  std::unique_ptr<Impl> impl_;
  bool es_;
};

// Mesa's software renderer allocates per draw; glibc's default thresholds would hand that
// memory back and forth with the system every frame. Call once, before drawing.
void KeepAllocatorMemoryForDrawing();

// Writes an image as PNG; false with a log line when the file cannot be written.
bool WritePng(const ScreenImage& image, const std::string& path);

}  // namespace brimhold
