/*
 * Opens an SDL window with a GL context, reports its size in pixels, shows frames and reads them
 * back. Open starts SDL's video subsystem, tries an ES context and then a desktop one, and hands
 * the finished Impl to the Window that owns it. Drawing goes to the back buffer, so ReadPixels
 * belongs before Present, after which that buffer's content is undefined.
 */
#include "platform/render/window.h"

#include <SDL.h>
#include <malloc.h>

#include <cstring>

#include "platform/log/log.h"
#include "platform/render/gl.h"

namespace brimhold {

// Owns a reference on SDL's video subsystem besides the two handles, so create one only after
// SDL_InitSubSystem has succeeded. The destructor releases the context before its window and the
// subsystem last, and copes with an Impl that Open left half filled.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool fullscreen = false;

  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

// SDL reads these attributes while it creates the window and the context, so they must be set
// before both. The reset keeps the settings of a failed attempt out of the next one.
void RequestContext(bool es, int msaaSamples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaaSamples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaaSamples);
}

SDL_Window* CreateWindow(const WindowSettings& s) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
}

}  // namespace

void KeepAllocatorMemoryForDrawing() {
  mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
  // Free memory at the top of the heap goes back to the system only beyond 256 MB. Setting this
  // also stops glibc from adjusting its thresholds by itself.
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

// Starts the video subsystem just to look and quits it again after a successful start, which keeps
// SDL's reference count balanced.
bool Window::DisplayAvailable(std::string* reason) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // Probing the window systems without a session only prints their own complaints.
  if (!asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    if (reason) *reason = "no display found; SDL_VIDEODRIVER=offscreen draws without one";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (reason) *reason = SDL_GetError();
    return false;
  }
  // SDL falls back to drawing off screen by itself; that counts only when asked for.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // An unseen driver passes only when SDL_VIDEODRIVER is exactly its name: "offscreen" asked for
  // and chosen counts, "dummy" chosen without being asked for does not.
  const bool invisible = (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked);
  const bool any = SDL_GetNumVideoDisplays() > 0 && !invisible;
  if (!any && reason) *reason = "no display found; SDL_VIDEODRIVER=offscreen draws without one";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return any;
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  bool es = true;
  // ES first (as on phones); desktop core where the driver offers no ES.
  for (const bool tryEs : {true, false}) {
    RequestContext(tryEs, settings.msaaSamples);
    impl->window = CreateWindow(settings);
    if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context) {
      es = tryEs;
      break;
    }
    // The pixel format is settled when a window is created, so the next attempt needs a new
    // window. Clearing the pointer keeps ~Impl from destroying this one a second time.
    if (impl->window) SDL_DestroyWindow(impl->window);
    impl->window = nullptr;
  }
  if (!impl->context) {
    if (error) *error = std::string("no OpenGL ES 3.0 or OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // A refused swap interval does not stop the window from opening; it only leaves a log line.
  if (settings.vsync && SDL_GL_SetSwapInterval(1) != 0) LogInfo("Vertical sync is not available");
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  impl->fullscreen = settings.fullscreen;
  return std::unique_ptr<Window>(new Window(std::move(impl), es));
}

Window::Window(std::unique_ptr<Impl> impl, bool es) : impl_(std::move(impl)), es_(es) {}
Window::~Window() = default;

int Window::Width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

float Window::PixelsPerPoint() const {
  int points = 0;
  SDL_GetWindowSize(impl_->window, &points, nullptr);
  // 2560 drawable pixels across 1280 points give 2; a width of 0 points gives 1 instead of a
  // division by zero.
  return points > 0 ? static_cast<float>(Width()) / static_cast<float>(points) : 1.0f;
}

void* Window::GlFunction(const char* name) { return SDL_GL_GetProcAddress(name); }

std::string Window::ContextDescription() const {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* driver = SDL_GetCurrentVideoDriver();
  return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?") + ", video driver " +
         (driver ? driver : "?");
}

void Window::ToggleFullscreen() {
  impl_->fullscreen = !impl_->fullscreen;
  SDL_SetWindowFullscreen(impl_->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetRelativeMouse(bool on) { SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE); }

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

ScreenImage Window::ReadPixels() const {
  ScreenImage image;
  image.width = Width();
  image.height = Height();
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * image.height);
  // Without padding the rows GL writes are exactly `row` bytes long; an alignment of 8 set
  // elsewhere would lengthen rows of odd width.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL delivers the bottom row first, so the rows are copied in reverse: at height 720, row 0
  // comes from row 719.
  image.rgba.resize(bottomUp.size());
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&image.rgba[y * row], &bottomUp[(image.height - 1 - y) * row], row);
  // The window's alpha is not what anyone sees.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace brimhold
