/*
 * Hooks the HUD, the on-screen controls and the animated player bodies into scene building. The
 * installer stores callbacks, and the objects are made when those run; the HUD's links to the
 * pause menu, activity list and local feed are joined later still, in its onStart.
 */
#include "presentation/match_presentation.h"

#include "controls/touch_controls_overlay.h"
#include "hud/fp_canvas.h"
#include "hud/local_damage_ui.h"
#include "hud/match_hud.h"
#include "hud/pause_canvas.h"
#include "hud/ui_activity_manager.h"
#include "hud/utility_window.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "presentation/match_touch_controls.h"
#include "scenes/match_scene.h"
#include "scenes/scene_presentation.h"
#include "visuals/on_visible.h"
#include "visuals/player_animation.h"

namespace brimhold {
namespace {

// The HUD on the desktop's keys, its score notices in the activity list.
void AddHud() {
  MatchHud* hud = AddMatchHud();
  // Kept as a handle because the callbacks below outlive this function and may run after the
  // component is gone; those that use it ask for it again and check for null.
  Handle<UIActivityManager> activity = hud->gameObject().AddComponent<UIActivityManager>();
  hud->onStart = [activity] {
    if (PauseCanvas* pause = PauseCanvas::Instance())
      pause->onControlsScale = [](float scale) {
        // Looked up at each change, since the controls may not exist until the first touch.
        for (TouchControlsOverlay* controls : FindObjectsOfType<TouchControlsOverlay>())
          controls->SetControlsScale(scale);
      };
    UIActivityManager* list = activity.Get();
    FPCanvas* canvas = FPCanvas::Instance();
    LocalDamageUI* local = LocalDamageUI::Instance();
    if (!list || !canvas || !local) return;
    list->SetPanel(canvas->activityText, nullptr);
    local->localFeed = [activity](FeedType type) {
      UIActivityManager* notices = activity.Get();
      if (!notices) return;
      if (type == FeedType::Enemy_Killed) notices->AddKill();
      if (type == FeedType::Headshot) notices->AddHeadShot();
      if (type == FeedType::Flag_Captured) notices->AddFlagCaptured();
    };
  };
}

// Off screen, a remote body costs no animation work.
BodyScripts AddAnimatedBody(GameObject& remoteRoot) {
  auto* visibility = remoteRoot.AddComponent<OnVisible>();
  auto* animation = remoteRoot.AddComponent<PlayerAnimation>();
  // Without this entry the visibility component would not know of the animation.
  visibility->affectedScripts.emplace_back(animation);
  return {animation, visibility};
}

}  // namespace

void InstallMatchPresentation() {
  UtilityWindow::Install();
  ScenePresentation& presentation = ScenePresentation::Current();
  presentation.AddToMatch = [] {
    // The settings are read when a match is built, not at installation.
    AddMatchTouchControls(MatchSceneSettings::Current().touchControls);
    AddHud();
  };
  presentation.AddToPlayer = AddAnimatedBody;
}

}  // namespace brimhold
