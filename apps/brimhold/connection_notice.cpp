/*
 * Each update copies the watch's latest status onto a line of text and, on the first update that
 * finds the watch has given up, opens one notification. Its two buttons either start a new run of
 * tries or set the flag that QuitChosen reports.
 */
#include "connection_notice.h"

#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "util/utility_ui.h"

namespace brimhold {
namespace {

constexpr int NoticeSortOrder = 900;  // over the match, under the notification window
constexpr Vec2 LineSize{1200, 80};
constexpr float LineTop = 40;

}  // namespace

ConnectionNotice::ConnectionNotice(ConnectionWatch& watch, UiSystem& ui)
    : watch_(watch), ui_(ui), canvas_(ui.AddCanvas("ConnectionNotice", NoticeSortOrder)) {
  line_ = &canvas_.root().Add<UiText>("ConnectionLine");
  line_->layout = RectLayout::Pinned({0.5f, 0}, LineSize, {0, LineTop});
  line_->settings.anchor = TextAnchor::UpperCenter;
  line_->richText = false;
  line_->blocksTouches = false;
}

ConnectionNotice::~ConnectionNotice() { ui_.RemoveCanvas(canvas_); }

void ConnectionNotice::Update() {
  line_->SetText(watch_.Status());
  line_->active = !watch_.Status().empty();
  if (!watch_.GaveUp()) {
    // Cleared while the watch is still trying, so that giving up again after a retry opens a new
    // window.
    asked_ = false;
    return;
  }
  if (asked_) return;
  asked_ = true;
  UtilityUI::OpenOptionNotification(
      watch_.Status(), [this] { watch_.Retry(); }, [this] { quit_ = true; }, "Retry", "Quit", "Error connecting!");
}

}  // namespace brimhold
