#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/registration.h"
#include "platform/ui/ui_text.h"

namespace brimhold {

// The local player's short activity list in a match (kills, headshots, captured flags):
// each entry shows for 5 seconds, at most 5 at once, newest last, with a pulsing marker
// while any show. The list's text and marker belong to the controls panel; without one
// the entries are still kept.
class UIActivityManager : public Component {
public:
  static constexpr const char* RefreshKillFeedKey = "RefreshKillFeed";
  static constexpr float NotificationLife = 5.0f;
  static constexpr std::size_t MaxKillListSize = 5;
  static constexpr float MarkerFadeTime = 0.1f;

  // The current client's manager, or null.
  static UIActivityManager* Instance();

  // The controls panel's list text and marker group.
  void SetPanel(UiText* list, UiWidget* marker);

  void AddKill();
  void AddHeadShot();
  void AddFlagCaptured();
  void Refresh(bool fade);

  const std::vector<std::pair<std::string, double>>& entries() const { return killList_; }
  bool pulsing() const { return pulsing_; }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void Add(const char* text);
  void Clear();

  std::vector<std::pair<std::string, double>> killList_;
  UiText* list_ = nullptr;
  UiWidget* marker_ = nullptr;
  bool pulsing_ = false;
  float markerTarget_ = 0;
  float markerFade_ = 0;
  float pulseClock_ = 0;
  Registration phaseListener_;
};

}  // namespace brimhold
