/*
 * Edits one line of text held as code points, with a caret and an anchor whose span is the
 * selection. Pointer and key handlers move these two indices, and edits erase the selection,
 * insert at the caret and report through Changed(). Draw() also adjusts the scroll offset that the
 * pointer handlers use to turn a position into an index. Both indices must stay between 0 and the
 * text's length.
 */
#include "platform/ui/ui_input_field.h"

#include <algorithm>

#include "platform/encoding/utf8.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_painter.h"

namespace brimhold {
namespace {

std::string ToUtf8(const std::u32string& chars) {
  std::string out;
  for (char32_t c : chars) AppendUtf8(out, c);
  return out;
}

std::u32string ToChars(std::string_view text) {
  std::u32string out;
  // DecodeUtf8() moves at forward, so the loop has no step of its own.
  for (std::size_t at = 0; at < text.size();) out += DecodeUtf8(text, at);
  return out;
}

// Leaves out control characters, line breaks and tabs included, since the field has a single line.
bool IsTypeable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

}  // namespace

UiInputField::UiInputField(std::string widgetName, std::string hint)
    : UiWidget(std::move(widgetName)), placeholder(std::move(hint)) {
  touchTarget = true;
  layout.size = {500, 64};
}

std::string UiInputField::text() const { return ToUtf8(chars_); }

void UiInputField::SetText(std::string_view text) {
  std::u32string chars;
  for (char32_t c : ToChars(text))
    if (IsTypeable(c)) chars += c;
  if (maxLength > 0 && static_cast<int>(chars.size()) > maxLength) chars.resize(maxLength);
  // Setting the same text again reports nothing, so a change handler may write the value back
  // without looping.
  if (chars == chars_) return;
  chars_ = std::move(chars);
  caret_ = anchor_ = std::min(caret_, static_cast<int>(chars_.size()));
  Changed();
}

// The caret goes to the second index, so from may be larger than to for a selection made
// backwards.
void UiInputField::Select(int from, int to) {
  const int n = static_cast<int>(chars_.size());
  anchor_ = std::clamp(from, 0, n);
  caret_ = std::clamp(to, 0, n);
}

// One star for each character keeps caret indices valid for the hidden text as well.
std::u32string UiInputField::Shown() const { return password ? std::u32string(chars_.size(), U'*') : chars_; }

float UiInputField::CaretX(int index) const {
  if (!canvas()) return 0;
  TextMetrics& metrics = canvas()->metrics();
  const GlyphStyle style{fontSize * scale()};
  const std::u32string shown = Shown();
  float x = 0;
  for (int i = 0; i < index && i < static_cast<int>(shown.size()); ++i) x += metrics.Advance(shown[i], style);
  return x;
}

int UiInputField::IndexAt(float x) const {
  const int n = static_cast<int>(chars_.size());
  // A position belongs to the nearer gap between characters: with glyphs 10 wide, 14 gives index 1
  // and 16 gives index 2.
  for (int i = 0; i < n; ++i)
    if (x < (CaretX(i) + CaretX(i + 1)) / 2) return i;
  return n;
}

void UiInputField::OnPointerDown(const PointerEvent& e) {
  // Undoes the offset Draw() applies: the text starts one padding in and is shifted left by the
  // scroll.
  caret_ = anchor_ = IndexAt(e.position.x - rect().x - Padding() + scrollX_);
}

// The anchor stays where the press put it, so dragging selects.
void UiInputField::OnDrag(const PointerEvent& e) { caret_ = IndexAt(e.position.x - rect().x - Padding() + scrollX_); }

void UiInputField::OnDeselect() {
  focused_ = false;
  anchor_ = caret_;
  if (onEndEdit) onEndEdit(text());
}

void UiInputField::EraseSelection() {
  const int from = selectionStart(), to = selectionEnd();
  chars_.erase(from, to - from);
  caret_ = anchor_ = from;
}

void UiInputField::Changed() {
  if (onValueChanged) onValueChanged(text());
}

bool UiInputField::OnKey(UiKey key, KeyModifiers modifiers) {
  const int n = static_cast<int>(chars_.size());
  const auto moveTo = [&](int index) {
    caret_ = std::clamp(index, 0, n);
    if (!modifiers.shift) anchor_ = caret_;
    return true;
  };
  switch (key) {
    case UiKey::Left:
      // With a selection and no shift, the arrows jump to its edge: for 2 to 5, Left goes to 2 and
      // Right to 5.
      return moveTo(selectionStart() != selectionEnd() && !modifiers.shift ? selectionStart() : caret_ - 1);
    case UiKey::Right:
      return moveTo(selectionStart() != selectionEnd() && !modifiers.shift ? selectionEnd() : caret_ + 1);
    case UiKey::Home:
      return moveTo(0);
    case UiKey::End:
      return moveTo(n);
    case UiKey::SelectAll:
      Select(0, n);
      return true;
    case UiKey::Backspace:
    case UiKey::Delete:
      // With nothing selected, the selection is widened by one character and erased like any
      // other: Backspace at 3 erases index 2. At the ends of the text the key still counts as
      // handled, but no change is reported.
      if (selectionStart() == selectionEnd()) {
        if (key == UiKey::Backspace && caret_ == 0) return true;
        if (key == UiKey::Delete && caret_ == n) return true;
        if (key == UiKey::Backspace)
          --caret_;
        else
          ++anchor_;
      }
      EraseSelection();
      Changed();
      return true;
    case UiKey::Submit:
      if (onSubmit) onSubmit(text());
      return true;
    default:
      return false;
  }
}

void UiInputField::OnTextInput(std::string_view typed) {
  std::u32string insert;
  for (char32_t c : ToChars(typed))
    if (IsTypeable(c)) insert += c;
  const int selected = selectionEnd() - selectionStart();
  if (maxLength > 0) {
    // Selected characters count as free, as they are about to be replaced: 16 of 16 with 4
    // selected leaves room for 4.
    const int room = maxLength - (static_cast<int>(chars_.size()) - selected);
    if (room < static_cast<int>(insert.size())) insert.resize(std::max(0, room));
  }
  if (insert.empty() && selected == 0) return;
  // When nothing can be inserted, the selection is kept rather than erased.
  if (insert.empty()) return;
  // Has to come before the insertion, because it moves the caret to where the selection began.
  EraseSelection();
  chars_.insert(caret_, insert);
  caret_ = anchor_ = caret_ + static_cast<int>(insert.size());
  Changed();
}

void UiInputField::Draw(UiPainter& painter) const {
  const UiRect& r = rect();
  painter.FillRect(r, {0.06f, 0.07f, 0.09f, 0.95f}, 6 * scale());
  painter.StrokeRect(r, focused_ ? Color{0.14f, 0.46f, 0.80f, 1} : Color{1, 1, 1, 0.25f}, 2 * scale(), 6 * scale());
  const float size = fontSize * scale();
  const float pad = Padding();
  const float width = r.width - 2 * pad;
  // Keep the caret in view.
  const float caretX = CaretX(caret_);
  // Scrolls just far enough: a caret at 700 in a width of 480 gives an offset of 220.
  if (caretX - scrollX_ > width) scrollX_ = caretX - width;
  if (caretX < scrollX_) scrollX_ = caretX;
  const float top = r.y + (r.height - size) / 2;
  const float left = r.x + pad - scrollX_;
  // The clip reaches half a padding past the text area on both sides, so a caret at the edge is
  // not cut off.
  painter.PushClip({r.x + pad / 2, r.y, r.width - pad, r.height});
  if (selectionStart() != selectionEnd() && focused_) {
    const float a = CaretX(selectionStart()), b = CaretX(selectionEnd());
    painter.FillRect({left + a, top, b - a, size}, {0.14f, 0.46f, 0.80f, 0.6f});
  }
  if (chars_.empty() && !focused_) {
    painter.DrawText({{r.x + pad, top}, placeholder, {size, false, true}, {1, 1, 1, 0.4f}});
  } else {
    painter.DrawText({{left, top}, ToUtf8(Shown()), {size}, textColor});
  }
  // The caret stays at least one pixel wide at small scales.
  if (focused_) painter.FillRect({left + caretX, top, std::max(1.0f, 2 * scale()), size}, textColor);
  painter.PopClip();
}

}  // namespace brimhold
