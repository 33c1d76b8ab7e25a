#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hud/owned_canvas.h"
#include "platform/engine/component.h"
#include "platform/engine/registration.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace brimhold {

class UIFader;

// What the kill-camera panel shows of the watched player; no player empties it.
struct KillCamStats {
  std::string name;  // the player object's (sanitised) name
  int health = 0;
  int kills = 0;
  int deaths = 0;
  int roundsInGun = 0;
  int spareRounds = 0;
};

// The first-person HUD of a match: the round clock and team scores, the kill feed, short
// notices, the death message, the damage tint, the out-of-bounds warning, the kill-camera
// panel, the health, ammunition and score read-outs, and the pause and scoreboard buttons
// that stand for the desktop's Escape and Tab on a touch screen.
class FPCanvas : public Component {
public:
  static constexpr const char* FadeOutNotificationsMethod = "FadeOutNotifications";
  static constexpr const char* ClearNotificationsMethod = "ClearNotifications";
  static constexpr float NotificationTime = 8.0f;
  static constexpr float FadeTime = 0.5f;
  static constexpr const char* UpdateScoresMethod = "UpdateScores";
  static constexpr std::size_t maxNotifications = 6;
  static constexpr int SortOrder = 5;

  static FPCanvas* Instance();

  void UpdateTeamScoreUI(int rgfScore, int marineScore);
  void UpdateOutOfBoundsText(const std::string& msg);
  void ToggleOutOfBounds(bool show);
  void AddNotification(const std::string& msg);
  void SetDeathMessage(const std::string& msg);
  void UpdateKillCamUI(const std::optional<KillCamStats>& stats);
  void ToggleKillCamUI(bool active);
  void SetKillFeedText(const std::string& markup);
  void SetHealthText(const std::string& markup);
  void SetAmmoText(const std::string& markup, Color color);
  void SetScoreText(const std::string& markup);
  void SetCashGain(int points);
  void SetTint(Color color);

  UiCanvas* canvas() const { return canvas_.get(); }
  UiWidget* Canvas = nullptr;  // the root
  UiText* TimeText = nullptr;
  UiText* RGFScoreText = nullptr;
  UiText* MarinesScoreText = nullptr;
  UiWidget* TDMScoreRoom = nullptr;
  UiText* killFeed = nullptr;
  UiText* NotificationsTextUI = nullptr;
  UiImage* hitTexture = nullptr;
  UiWidget* killedObjects = nullptr;
  UiText* localKillText = nullptr;
  UiText* spectatingStats = nullptr;
  UiText* spectatingPlayerSpareAmmo = nullptr;
  UiText* spectatingPlayerAmmoInGun = nullptr;
  UiText* spectatingPlayerName = nullptr;
  UiText* outOfBoundsText = nullptr;
  UiText* healthText = nullptr;
  UiText* ammoText = nullptr;
  UiText* scoreText = nullptr;
  UiText* cashText = nullptr;
  UiText* activityText = nullptr;
  UiButton* pauseButton = nullptr;
  UiButton* scoreboardButton = nullptr;
  std::vector<std::string> Notifications;

protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void Build();
  void UpdateScores();
  void UpdateClock();
  void FollowKillCam();
  void FadeOutNotifications();
  void ClearNotifications();

  OwnedCanvas canvas_;
  std::optional<std::string> marinesName_, rgfName_;
  UIFader* outOfBounds_ = nullptr;
  int lastTime_ = -1;
  static constexpr float KillCamRefreshSeconds = 0.5f;
  float killCamRefresh_ = 0;
  float notificationFade_ = 0;  // per second while fading
  Registration queueListener_, pauseListener_, phaseListener_, spawnListener_;
};

}  // namespace brimhold
