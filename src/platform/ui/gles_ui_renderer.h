#pragma once

#include <memory>
#include <string>

namespace brimhold {

class UiDrawList;
class UiFonts;

// Finds an OpenGL function by name (SDL_GL_GetProcAddress), null when missing.
using GlProcLoader = void* (*)(const char* name);

// Draws the UI's draw list with OpenGL ES 3.0 (or desktop GL 3.3 core): one shader, one vertex and one index
// buffer, the font atlas as the only texture, straight alpha blending, a scissor per
// command. It takes its GL functions from the loader, so it links against no GL library;
// call it with the window's context current.
class GlesUiRenderer {
public:
  GlesUiRenderer();
  ~GlesUiRenderer();
  GlesUiRenderer(const GlesUiRenderer&) = delete;
  GlesUiRenderer& operator=(const GlesUiRenderer&) = delete;

  // False, with the reason in error(), when a function is missing or a shader fails.
  bool Init(GlProcLoader loader);
  const std::string& error() const { return error_; }
  // Draws over the current framebuffer, of that many pixels; screen units of the list are
  // mapped onto it (so a high-DPI framebuffer gets sharp text).
  void Render(const UiDrawList& list, UiFonts& fonts, int framebufferWidth, int framebufferHeight);
  // Frees the GL objects; the context must still be current.
  void Shutdown();

private:
  struct Gl;
  std::unique_ptr<Gl> gl_;
  std::string error_;
};

}  // namespace brimhold
