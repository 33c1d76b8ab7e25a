/*
 * Puts the notification window and both loading screens on one canvas and advances all three from
 * Update. Install passes ownership of the window to UtilityUI, while Answer lets code respond to a
 * notice through the same button handlers a player would use.
 */
#include "hud/utility_window.h"

#include <memory>

#include "platform/log/log.h"
#include "platform/ui/ui_system.h"
#include "util/utility_ui.h"

namespace brimhold {
namespace {

constexpr int UtilitySortOrder = 1000;

}  // namespace

UtilityWindow::UtilityWindow()
    : canvas_(UiSystem::Current().AddCanvas("UtilityUI", UtilitySortOrder)),
      introLoadingScreen_(canvas_.root(), "IntroLoading", UtilityUI::fadeTime),
      mainLoadingScreen_(canvas_.root(), "MainLoading", UtilityUI::fadeTime),
      window_(canvas_) {
  LogInfo("UI Loaded.");
}

UtilityWindow& UtilityWindow::Install() {
  auto window = std::make_unique<UtilityWindow>();
  // Taken before the move, which leaves the unique_ptr empty.
  UtilityWindow& installed = *window;
  UtilityUI::InstallView(std::move(window));
  return installed;
}

bool UtilityWindow::Answer(bool confirm) {
  if (!window_.showingNotification) return false;
  // The front item decides the buttons: an option notice uses confirm or deny, and any other
  // ignores the confirm argument.
  const bool option = window_.Items().front().Option;
  UiButton& button = !option ? *window_.notificationButton : confirm ? *window_.confirmButton : *window_.denyButton;
  if (!button.onClick) return false;
  button.Press();
  return true;
}

void UtilityWindow::SetLoading(bool intro, bool show, bool snap, bool pulse, std::function<void()> onFaded) {
  LoadingScreen& screen = Screen(intro);
  // Until the first Update has run, every change is made as a snap, whatever the caller asked for.
  screen.Show(show, snap || !framesRun_, std::move(onFaded));
  screen.SetPulsing(pulse && show);
}

void UtilityWindow::SetLoadingProgress(float progress) {
  introLoadingScreen_.SetProgress(progress);
  mainLoadingScreen_.SetProgress(progress);
}

void UtilityWindow::Update(float deltaTime) {
  framesRun_ = true;
  window_.Update(deltaTime);
  introLoadingScreen_.Update(deltaTime);
  mainLoadingScreen_.Update(deltaTime);
}

}  // namespace brimhold
