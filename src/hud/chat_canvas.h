#pragma once

#include "hud/owned_canvas.h"
#include "platform/engine/component.h"
#include "platform/input/input_action.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_text.h"

namespace brimhold {

// The room chat over the match: its last lines at the top left, and, while the chat is
// open, the input line and its send button. The chat input (the desktop's Return, the
// touch controls' chat button) opens it with the input focused and, on a touch screen,
// closes it again; Return or the send button sends, Escape or a press elsewhere closes.
class ChatCanvas : public Component {
public:
  static constexpr int SortOrder = 12;  // over the touch controls, so the input takes touches
  static constexpr int ShownLines = 6;

  static ChatCanvas* Instance();

  InputAction chatInput = InputAction::Chat;

  UiCanvas* canvas() const { return canvas_.get(); }
  UiText* chatText = nullptr;
  UiInputField* inputField = nullptr;
  UiButton* sendButton = nullptr;

  void Open();
  void Send();

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  void Build();
  void ShowOpen(bool open);

  OwnedCanvas canvas_;
};

}  // namespace brimhold
