#pragma once

#include "platform/ui/ui_stack.h"

namespace brimhold {

// A clipped viewport over a taller stack of content, scrolled vertically by dragging (a
// press on a button inside becomes a scroll once the finger moves) or by the wheel. The
// offset stays within the content.
class UiScrollView : public UiWidget {
public:
  explicit UiScrollView(std::string widgetName = {});

  float wheelStep = 60;  // reference units per wheel notch
  UiStack& content() { return *content_; }
  float scrollOffset() const { return offset_; }  // reference units from the top
  void SetScrollOffset(float offset);
  float maxScroll() const;

  bool WantsDrag() const override { return true; }
  bool WantsScroll() const override { return true; }
  bool ClipsChildren() const override { return true; }
  void OnDrag(const PointerEvent& e) override;
  void OnScroll(Vec2 delta) override { SetScrollOffset(offset_ - delta.y * wheelStep); }
  void Draw(UiPainter& painter) const override;

protected:
  void LayoutChildren(float scale) override;

private:
  UiStack* content_;
  float offset_ = 0;
};

}  // namespace brimhold
