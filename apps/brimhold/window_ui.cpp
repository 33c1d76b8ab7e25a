/*
 * Ties the UI renderer to the game window and the event pump. Start must succeed before Draw is
 * used, and a failed Start leaves nothing for the destructor to undo.
 */
#include "window_ui.h"

#include "platform/input_device/event_pump.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"
#include "util/utility_ui.h"

namespace brimhold {

bool WindowUi::Start(EventPump& pump, std::string* error) {
  if (!renderer_.Init(&Window::GlFunction)) {
    *error = renderer_.error();
    return false;
  }
  started_ = true;
  pump_ = &pump;
  pump.AttachUi(&UiSystem::Current());
  return true;
}

WindowUi::~WindowUi() {
  // The pump is still used here, so it must outlive this object.
  if (pump_) pump_->AttachUi(nullptr);
  if (started_) renderer_.Shutdown();
}

void WindowUi::Draw(const Window& window, float deltaTime) {
  UiSystem& ui = UiSystem::Current();
  const int width = window.Width(), height = window.Height();
  ui.SetScreen({static_cast<float>(width), static_cast<float>(height)}, window.PixelsPerPoint());
  UtilityUI::Update(deltaTime);
  ui.Frame();
  if (UiFonts* fonts = ui.fonts()) renderer_.Render(ui.drawList(), *fonts, width, height);
}

}  // namespace brimhold
