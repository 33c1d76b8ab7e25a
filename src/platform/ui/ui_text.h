#pragma once

#include <string>
#include <vector>

#include "platform/ui/text_layout.h"
#include "platform/ui/ui_widget.h"

namespace brimhold {

// A text label. Its string is markup (see rich_text.h) unless richText is off; text that a
// player wrote goes in through SetPlayerText, or through PlayerText when spliced into
// markup. Lays itself out again only when its text, size or fonts change.
class UiText : public UiWidget {
public:
  explicit UiText(std::string widgetName = {}, std::string markup = {});

  TextSettings settings;
  bool richText = true;

  const std::string& text() const { return text_; }
  void SetText(std::string markup);
  void SetPlayerText(std::string_view written);
  const TextLayout& laidOut() const { return layout_; }

  void Draw(UiPainter& painter) const override;

protected:
  void OnLayout(float scale) override;

private:
  struct Key {
    std::string text;
    Vec2 size;
    float scale = 0;
    int generation = -1;
    TextSettings settings;
    bool richText = true;
  };
  bool SameAsLaidOut(float scale, int generation) const;

  std::string text_;
  std::vector<RichRun> runs_;
  TextLayout layout_;
  Key laidOutFor_;
};

}  // namespace brimhold
