#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_events.h"

namespace brimhold {

class UiCanvas;
class UiPainter;

// A node of the retained UI tree. It sits in its parent by its layout; later children
// draw over earlier ones and are hit first. Its group settings apply to its whole
// subtree: alpha multiplies, interactable off makes the subtree take presses without
// acting on them, blocksTouches off lets touches through to whatever lies below.
class UiWidget {
public:
  explicit UiWidget(std::string widgetName = {});
  virtual ~UiWidget();
  UiWidget(const UiWidget&) = delete;
  UiWidget& operator=(const UiWidget&) = delete;

  std::string name;
  RectLayout layout;
  bool active = true;
  float alpha = 1;
  bool interactable = true;
  bool blocksTouches = true;
  // Whether touches land on this widget itself (not only its children).
  bool touchTarget = false;

  template <class T, class... Args> T& Add(Args&&... args) {
    return static_cast<T&>(AddChild(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  UiWidget& AddChild(std::unique_ptr<UiWidget> child);
  std::unique_ptr<UiWidget> RemoveChild(UiWidget& child);
  void SetAsLastSibling();
  UiWidget* parent() const { return parent_; }
  const std::vector<std::unique_ptr<UiWidget>>& children() const { return children_; }
  UiCanvas* canvas() const { return canvas_; }
  // The first widget of that name in this subtree (itself included), depth first.
  UiWidget* Find(std::string_view widgetName);

  const UiRect& rect() const { return rect_; }
  bool ActiveInHierarchy() const;
  float EffectiveAlpha() const;
  bool EffectiveInteractable() const;

  // Lays out this subtree inside the parent rectangle.
  void Layout(const UiRect& parentRect, float scale);
  void Paint(UiPainter& painter) const;

  // Which pointer events this widget acts on; a press goes to the nearest widget under the
  // pointer (or an ancestor) that wants it, a drag to the nearest that wants drags.
  virtual bool WantsPress() const { return false; }
  virtual bool WantsDrag() const { return false; }
  virtual bool WantsScroll() const { return false; }
  // Drags from the first move, without the router's threshold (a joystick).
  virtual bool DragsAtOnce() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnScroll(Vec2 /*delta*/) {}

  // Focus: selectable widgets take the keyboard and controller navigation.
  virtual bool Selectable() const { return false; }
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  // True when the key was used (else navigation moves on).
  virtual bool OnKey(UiKey, KeyModifiers) { return false; }
  virtual void OnTextInput(std::string_view) {}
  virtual bool WantsTextInput() const { return false; }

  // The widget's own look, drawn before its children.
  virtual void Draw(UiPainter&) const {}
  // Children are cut to this widget's rectangle.
  virtual bool ClipsChildren() const { return false; }
  // False hides the subtree for this frame without touching active (a name tag off screen).
  virtual bool Visible() const { return true; }

protected:
  // After the rectangle is known, before the children are laid out.
  virtual void OnLayout(float /*scale*/) {}
  // Lays out the children; a scroll view moves its content first.
  virtual void LayoutChildren(float scale);
  float scale() const { return scale_; }
  void SetRect(const UiRect& rect) { rect_ = rect; }

private:
  friend class UiCanvas;
  void Attach(UiCanvas* canvas);
  void Detach();

  std::vector<std::unique_ptr<UiWidget>> children_;
  UiWidget* parent_ = nullptr;
  UiCanvas* canvas_ = nullptr;
  UiRect rect_;
  float scale_ = 1;
};

}  // namespace brimhold
