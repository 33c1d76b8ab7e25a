#include "hud/fade.h"

#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"

namespace brimhold::utility {
namespace {

// Float steps rarely land exactly on 0 or 1; this close counts as there.
constexpr float kAlphaTolerance = 1e-5f;

// The change of alpha in this frame; a fade with no length finishes in one step.
float FadeStep(float fadeTime) { return fadeTime > 0 ? Time::Current().deltaTime() / fadeTime : 1.0f; }

}  // namespace

Task FadeOut(Handle<CanvasGroup> group, float fadeTime) {
  if (!group || !group->gameObject().activeSelf()) co_return;
  group->interactable = false;
  group->alpha = 1;
  for (;;) {
    const float next = group->alpha - FadeStep(fadeTime);
    if (next <= kAlphaTolerance) {
      group->alpha = 0;
      group->gameObject().SetActive(false);
      co_return;
    }
    group->alpha = next;
    co_await NextFrame();
    if (!group) co_return;
  }
}

Task FadeIn(Handle<CanvasGroup> group, float fadeTime) {
  if (!group) co_return;
  group->gameObject().SetActive(true);
  group->alpha = 0;
  group->interactable = true;
  for (;;) {
    group->alpha += FadeStep(fadeTime);
    if (group->alpha >= 1 - kAlphaTolerance) {
      group->alpha = 1;
      co_return;
    }
    co_await NextFrame();
    if (!group) co_return;
  }
}

}  // namespace brimhold::utility
