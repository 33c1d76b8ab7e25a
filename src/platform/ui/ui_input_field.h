#pragma once

#include <functional>
#include <string>

#include "platform/math/color.h"
#include "platform/ui/ui_widget.h"

namespace brimhold {

// A one-line text field. A press focuses it and places the caret; typed text (from the
// window's text input, or the phone's on-screen keyboard) goes in at the caret, replacing
// the selection, cut to maxLength characters (0: no limit). Shift with the arrow keys,
// Home and End selects. The text is always shown as typed, never as markup.
class UiInputField : public UiWidget {
public:
  explicit UiInputField(std::string widgetName = {}, std::string placeholder = {});

  std::string placeholder;
  int maxLength = 0;
  bool password = false;
  float fontSize = 32;
  Color textColor{1, 1, 1, 1};
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onSubmit;
  std::function<void(const std::string&)> onEndEdit;

  std::string text() const;
  void SetText(std::string_view text);
  bool isFocused() const { return focused_; }
  int caret() const { return caret_; }
  // The selected characters [selectionStart, selectionEnd).
  int selectionStart() const { return std::min(anchor_, caret_); }
  int selectionEnd() const { return std::max(anchor_, caret_); }
  void Select(int from, int to);

  bool WantsPress() const override { return true; }
  bool WantsDrag() const override { return true; }
  bool Selectable() const override { return true; }
  bool WantsTextInput() const override { return focused_ && EffectiveInteractable(); }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnSelect() override { focused_ = true; }
  void OnDeselect() override;
  bool OnKey(UiKey key, KeyModifiers modifiers) override;
  void OnTextInput(std::string_view typed) override;
  void Draw(UiPainter& painter) const override;

private:
  std::u32string Shown() const;
  float CaretX(int index) const;
  int IndexAt(float x) const;
  void EraseSelection();
  void Changed();
  float Padding() const { return 12 * scale(); }

  std::u32string chars_;
  int caret_ = 0;
  int anchor_ = 0;
  mutable float scrollX_ = 0;  // follows the caret as it is drawn
  bool focused_ = false;
};

}  // namespace brimhold
