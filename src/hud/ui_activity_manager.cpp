/*
 * Stores each entry with the time it was added and sends every change through Refresh, which drops
 * expired entries and rewrites the panel's text. Adding an entry also schedules a later Refresh,
 * so the list empties without being checked each frame. Update animates the marker alone, moving
 * it towards the target that Add and Refresh set.
 */
#include "hud/ui_activity_manager.h"

#include <algorithm>
#include <cmath>

#include "match/event_handler.h"
#include "platform/context/client_context.h"
#include "platform/engine/clock.h"

namespace brimhold {
namespace {

constexpr const char* KillText = "100 - Enemy Killed";
constexpr const char* HeadshotText = "10 - Headshot";
constexpr const char* FlagText = "200 - Flag Captured";
// The extra 0.1 s makes sure an entry has reached its full 5 s when the delayed Refresh tests its
// age; a call that came slightly early would leave it on screen.
constexpr float RefreshDelay = UIActivityManager::NotificationLife + 0.1f;

struct ActivityInstance {
  UIActivityManager* manager = nullptr;
};

}  // namespace

UIActivityManager* UIActivityManager::Instance() { return ClientContext::Current().Get<ActivityInstance>().manager; }

void UIActivityManager::Awake() {
  ClientContext::Current().Get<ActivityInstance>().manager = this;
  RegisterInvokable(RefreshKillFeedKey, [this] { Refresh(true); });
}

void UIActivityManager::OnEnable() {
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState) { Clear(); });
}

void UIActivityManager::OnDisable() {
  phaseListener_.Reset();
  // Torn down with its scene, the panel may already be gone: only the entries go.
  if (gameObject().IsBeingDestroyed()) list_ = nullptr, marker_ = nullptr;
  Clear();
  auto& instance = ClientContext::Current().Get<ActivityInstance>();
  // Another manager may have taken the slot since Awake, and it must stay registered.
  if (instance.manager == this) instance.manager = nullptr;
}

void UIActivityManager::SetPanel(UiText* list, UiWidget* marker) {
  list_ = list;
  marker_ = marker;
  Refresh(false);
}

void UIActivityManager::AddKill() { Add(KillText); }

void UIActivityManager::AddHeadShot() {
  Add(HeadshotText);
  Add(KillText);
}

void UIActivityManager::AddFlagCaptured() { Add(FlagText); }

void UIActivityManager::Add(const char* text) {
  markerTarget_ = 1;
  pulsing_ = true;
  killList_.emplace_back(text, Time::Current().time());
  Refresh(true);
  Invoke(RefreshKillFeedKey, RefreshDelay);
}

void UIActivityManager::Clear() {
  killList_.clear();
  Refresh(false);
}

void UIActivityManager::Refresh(bool fade) {
  const double now = Time::Current().time();
  std::erase_if(killList_, [&](const auto& entry) { return now - entry.second >= NotificationLife; });
  // Entries are in order of arrival, so the oldest go first: with six, the first is erased. The
  // size test also keeps end() - 5 from pointing before the beginning.
  if (killList_.size() > MaxKillListSize) killList_.erase(killList_.begin(), killList_.end() - MaxKillListSize);
  if (killList_.empty()) {
    pulsing_ = false;
    markerTarget_ = 0;
  }
  // Expiry and marker state are settled before this return, so a panel set later starts from
  // current entries.
  if (!list_) return;
  std::string text;
  for (const auto& entry : killList_) text += "\n" + entry.first;
  list_->SetText(text);
  // With fade set, an emptied list leaves the marker to Update, which lowers it gradually;
  // otherwise it disappears at once.
  if (marker_ && killList_.empty() && !fade) {
    markerFade_ = 0;
    marker_->alpha = 0;
    marker_->active = false;
  }
}

void UIActivityManager::Update() {
  if (!marker_) return;
  if (markerTarget_ > 0) marker_->active = true;
  const float step = Time::Current().deltaTime() / MarkerFadeTime;
  // A 0.016 s frame moves the fade by 0.16, so a full change takes seven frames; min and max stop
  // it overshooting the target.
  markerFade_ = markerTarget_ > markerFade_ ? std::min(markerTarget_, markerFade_ + step)
                                            : std::max(markerTarget_, markerFade_ - step);
  if (markerFade_ <= 0 && markerTarget_ <= 0) marker_->active = false;
  pulseClock_ = pulsing_ ? pulseClock_ + Time::Current().deltaTime() : 0;
  // The pulse swings between 0.4 and 1.0 about once a second, and starts at full brightness
  // because the clock restarts from 0.
  marker_->alpha = markerFade_ * (pulsing_ ? 0.7f + 0.3f * std::cos(pulseClock_ * 6) : 1.0f);
}

}  // namespace brimhold
