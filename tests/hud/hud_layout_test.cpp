// Each screen of the HUD laid out at a phone's and a tablet's shapes, in touch mode: no two
// buttons or texts may cover each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../damage/damage_match_fixture.h"
#include "controls/touch_controls_overlay.h"
#include "hud/chat_canvas.h"
#include "hud/fp_canvas.h"
#include "hud/kill_feed_manager.h"
#include "hud/pause_canvas.h"
#include "hud/round_end_canvas.h"
#include "hud/scoreboard.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace brimhold::testing {
namespace {

// One thing on screen that may not be covered. The name goes into the failure message, and the
// widget pointer lets a button be told from its own label. The pointer isn't owned, so the list
// must not outlive the canvases.
struct Shown {
  std::string name;
  UiRect rect;
  const UiWidget* widget;
};

// The rectangle a text's laid-out characters take, empty when it shows nothing.
UiRect TextRect(const UiText& text) {
  const TextLayout& laid = text.laidOut();
  if (laid.pieces.empty()) return {};
  // The bounds start as a single point at the first piece and grow from there. Pieces at x 10 with
  // width 40 and x 60 with width 20 give left 10, right 80 and a width of 70. When every piece is
  // blank the width stays 0 and Collect drops the text.
  float left = laid.pieces[0].position.x, top = laid.pieces[0].position.y, right = left, bottom = top;
  for (const PlacedText& piece : laid.pieces) {
    if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
    left = std::min(left, piece.position.x);
    top = std::min(top, piece.position.y);
    right = std::max(right, piece.position.x + piece.width);
    bottom = std::max(bottom, piece.position.y + piece.style.size);
  }
  return {text.rect().x + left, text.rect().y + top, right - left, bottom - top};
}

// The buttons and texts a player sees on the canvas.
void Collect(const UiWidget& widget, std::vector<Shown>& out) {
  // A hidden widget ends the walk here, so its children are left out even if they are active
  // themselves.
  if (!widget.active || widget.alpha <= 0 || !widget.Visible()) return;
  if (const auto* text = dynamic_cast<const UiText*>(&widget)) {
    const UiRect rect = TextRect(*text);
    if (rect.width > 0 && rect.height > 0) out.push_back({widget.name, rect, &widget});
  } else if (widget.WantsPress() && widget.rect().width > 0) {
    out.push_back({widget.name, widget.rect(), &widget});
  }
  for (const auto& child : widget.children()) Collect(*child, out);
}

// Walks up the parents from inner. A widget counts as inside itself.
bool Inside(const UiWidget* inner, const UiWidget* outer) {
  for (const UiWidget* w = inner; w; w = w->parent())
    if (w == outer) return true;
  return false;
}

// Gathers from all the canvases before comparing, so a button on one canvas is also checked
// against a text on another. Each pair is looked at once.
std::vector<std::string> Overlaps(const std::vector<UiCanvas*>& canvases) {
  std::vector<Shown> shown;
  for (UiCanvas* canvas : canvases)
    if (canvas) Collect(canvas->root(), shown);
  std::vector<std::string> found;
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Shown &a = shown[i], &b = shown[j];
      if (Inside(a.widget, b.widget) || Inside(b.widget, a.widget)) continue;  // a button's own label
      const UiRect both = UiRect::Intersect(a.rect, b.rect);
      // Up to half a unit is allowed on either axis, so neighbours that share an edge, or meet
      // within rounding, don't count as overlapping.
      if (both.width > 0.5f && both.height > 0.5f) found.push_back(a.name + " / " + b.name);
    }
  return found;
}

class HudLayout : public DamageMatch {
protected:
  void SetUp() override {
    // Set before the base set-up so that the mode is already in place when it runs.
    mode_ = GameMode::TDM;
    DamageMatch::SetUp();
    a_->With([](NetworkService&) {
      GameObject::Create("TouchControls")->AddComponent<TouchControlsOverlay>();
      KillFeedManager& feed = *KillFeedManager::Instance();
      // Five lines fill the feed to its limit, so the layout is checked with the feed at its
      // fullest.
      for (int i = 0; i < 5; ++i) feed.AddItem(KillFeedManager::NoKillerID, "took the Marines flag", 1);
      return 0;
    });
    Frames(5);
  }
  // Lays a's UI out at the size and lists what overlaps on the given canvases.
  std::vector<std::string> LaidOut(Vec2 size, std::vector<UiCanvas*> (*canvases)()) {
    // The canvases are looked up by a function called in here, not passed in, because the
    // Instance() calls have to run in a's context.
    return a_->With([&](NetworkService&) {
      UiSystem& ui = UiSystem::Current();
      ui.SetScreen(size);
      ui.Layout();
      // Place comes between two layouts: the first gives the canvases the new size, the second
      // lays the controls out where Place has put them. Measuring before the second would use old
      // rectangles.
      for (TouchControlsOverlay* controls : FindObjectsOfType<TouchControlsOverlay>()) controls->Place();
      ui.Layout();
      return Overlaps(canvases());
    });
  }
};

constexpr Vec2 Sizes[] = {{1280, 720}, {2340, 1080}, {1024, 768}};  // 16:9, 19.5:9, 4:3

std::vector<UiCanvas*> PlayScreen() {
  std::vector<UiCanvas*> canvases{FPCanvas::Instance()->canvas(), ChatCanvas::Instance()->canvas()};
  for (TouchControlsOverlay* controls : FindObjectsOfType<TouchControlsOverlay>())
    canvases.push_back(controls->canvas());
  return canvases;
}

TEST_F(HudLayout, NothingOnThePlayScreenOverlapsAtPhoneAndTabletShapes) {
  for (Vec2 size : Sizes) {
    SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
    for (const std::string& overlap : LaidOut(size, PlayScreen)) ADD_FAILURE() << overlap;
  }
}

TEST_F(HudLayout, NothingOnTheScoreboardOrThePauseScreenOverlaps) {
  struct Screen {
    const char* name;
    void (*show)();
    std::vector<UiCanvas*> (*canvases)();
  };
  // The screens are shown one after the other with no Close in between. Each is measured on its
  // own canvas only, so one screen isn't compared with the other.
  const Screen screens[] = {
      {"scoreboard", [] { ScoreboardCanvas::Instance()->Show(); },
       [] { return std::vector<UiCanvas*>{ScoreboardCanvas::Instance()->canvas()}; }},
      {"pause", [] { PauseCanvas::Instance()->Show(); },
       [] { return std::vector<UiCanvas*>{PauseCanvas::Instance()->canvas()}; }},
  };
  for (const Screen& screen : screens) {
    a_->With([&](NetworkService&) {
      screen.show();
      return 0;
    });
    Frames(5);
    for (Vec2 size : Sizes) {
      SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(static_cast<int>(size.x)) + "x" +
                   std::to_string(static_cast<int>(size.y)));
      for (const std::string& overlap : LaidOut(size, screen.canvases)) ADD_FAILURE() << overlap;
    }
  }
}

}  // namespace
}  // namespace brimhold::testing
