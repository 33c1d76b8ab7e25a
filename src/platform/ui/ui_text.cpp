/*
 * Lays a label out at the origin and keeps the pieces, so that drawing just shifts them to the
 * widget's corner. OnLayout does its work only when the stored key no longer matches the label.
 */
#include "platform/ui/ui_text.h"

#include "platform/encoding/safe_text.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_painter.h"

namespace brimhold {
namespace {

bool SameSettings(const TextSettings& a, const TextSettings& b) {
  return a.size == b.size && a.color == b.color && a.anchor == b.anchor && a.horizontal == b.horizontal &&
         a.vertical == b.vertical && a.lineSpacing == b.lineSpacing;
}

}  // namespace

UiText::UiText(std::string widgetName, std::string markup)
    : UiWidget(std::move(widgetName)), text_(std::move(markup)) {}

void UiText::SetText(std::string markup) { text_ = std::move(markup); }

void UiText::SetPlayerText(std::string_view written) { text_ = PlayerText(written); }

// Size counts but position doesn't, so a label that merely moves keeps its layout. Anything new
// that the layout depends on has to join the key, or a change to it won't show.
bool UiText::SameAsLaidOut(float scale, int generation) const {
  const Key& k = laidOutFor_;
  return k.text == text_ && k.size == rect().Size() && k.scale == scale && k.generation == generation &&
         SameSettings(k.settings, settings) && k.richText == richText;
}

void UiText::OnLayout(float scale) {
  if (!canvas()) return;
  TextMetrics& metrics = canvas()->metrics();
  if (SameAsLaidOut(scale, metrics.generation())) return;
  if (richText) {
    runs_ = ParseRichText(text_);
  } else {
    // Plain text becomes a single run without parsing, so markup characters in it stay ordinary
    // text.
    runs_.assign(1, RichRun{});
    runs_[0].text = text_;
  }
  layout_ = LayOutText(runs_, settings, {0, 0, rect().width, rect().height}, scale, metrics);
  laidOutFor_ = {text_, rect().Size(), scale, metrics.generation(), settings, richText};
}

void UiText::Draw(UiPainter& painter) const { painter.DrawTexts(layout_.pieces, rect().Min()); }

}  // namespace brimhold
