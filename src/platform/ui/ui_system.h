#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/touch_input.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_focus.h"

namespace brimhold {

class UiFonts;

// The UI of one client: its canvases (higher sort order on top), the pointer routing
// across them, the keyboard focus, and the frame's draw list. The window layer feeds it
// the screen size, the mouse, keys and typed text; touches come from the client's virtual
// input each frame. Positions are screen pixels with y down; the touch input's y-up
// positions are turned over on the way in.
class UiSystem {
public:
  // With real fonts; tests may give fixed-width metrics instead.
  UiSystem();
  explicit UiSystem(std::unique_ptr<TextMetrics> metrics);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem& Current();

  UiCanvas& AddCanvas(std::string name, int sortOrder = 0);
  void RemoveCanvas(UiCanvas& canvas);
  UiCanvas* FindCanvas(std::string_view name) const;
  const std::vector<std::unique_ptr<UiCanvas>>& canvases() const { return canvases_; }

  void SetScreen(Vec2 pixels, float dpiScale = 1);
  Vec2 screen() const { return screen_; }

  // One frame: the touches of the frame become pointer events, then layout and drawing.
  void FeedTouches(const std::vector<Touch>& touches);
  void Layout();
  const UiDrawList& Draw();
  void Frame();
  // What the last Draw (or Frame) built.
  const UiDrawList& drawList() const { return drawList_; }

  void PointerDown(int pointerId, Vec2 position);
  void PointerMove(int pointerId, Vec2 position);
  void PointerUp(int pointerId, Vec2 position);
  void PointerCancel(int pointerId);
  void Scroll(Vec2 position, Vec2 delta);
  void Key(UiKey key, KeyModifiers modifiers = {});
  void TextInput(std::string_view text);

  // Whether a focused field takes typed text (the window shows the on-screen keyboard).
  bool WantsTextInput() const;
  UiHit HitTest(Vec2 position) const;
  PointerRouter& pointers() { return router_; }
  UiFocus& focus() { return focus_; }
  TextMetrics& metrics() { return *metrics_; }
  // The real fonts, or null when the system measures without them.
  UiFonts* fonts() const { return fonts_; }

  void Forget(UiWidget& widget);

private:
  std::vector<UiWidget*> Selectable() const;
  void Paint(UiFonts& fonts);

  std::unique_ptr<TextMetrics> metrics_;
  UiFonts* fonts_ = nullptr;
  std::unique_ptr<UiFonts> drawFonts_;  // for drawing when measuring without fonts
  std::vector<std::unique_ptr<UiCanvas>> canvases_;
  PointerRouter router_;
  UiFocus focus_;
  UiDrawList drawList_;
  std::vector<int> fingers_;
  Vec2 screen_{1920, 1080};
  float dpiScale_ = 1;
};

}  // namespace brimhold
