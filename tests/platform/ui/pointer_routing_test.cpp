/*
 * Drives presses, moves and releases through the UI system and checks which widget hears of them,
 * in what order and with which pointer id. Journal hooks the handlers of the touch areas and turns
 * each call into a short line such as "above down -1", so a whole gesture can be compared with one
 * list. The Tap and Drag helpers lay the canvas out before they press; a test that calls
 * PointerDown itself has to call Layout first. Widgets added later lie on top of earlier ones, and
 * the tests with overlapping widgets rely on that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_touch_area.h"
#include "ui_fixture.h"

namespace brimhold {
namespace {

using testing::UiTest;

// Records what each area receives.
struct Journal {
  std::vector<std::string> events;
  // The handlers keep a pointer to this journal and their own copy of the name, so the journal has
  // to stay where it is for as long as a watched area can receive events. The area is handed back
  // so that a test can go on using what it has just put on the canvas.
  UiTouchArea& Watch(UiTouchArea& area, const std::string& name) {
    area.onDown = [this, name](const PointerEvent& e) { Note(name, "down", e); };
    area.onUp = [this, name](const PointerEvent& e) { Note(name, "up", e); };
    area.onClick = [this, name](const PointerEvent& e) { Note(name, "click", e); };
    area.onBeginDrag = [this, name](const PointerEvent& e) { Note(name, "begin", e); };
    area.onDrag = [this, name](const PointerEvent& e) { Note(name, "drag", e); };
    area.onEndDrag = [this, name](const PointerEvent& e) { Note(name, "end", e); };
    return area;
  }
  // A run of drags by one pointer on one area is written once, so the lists do not depend on how
  // many moves a gesture has. Only the latest entry is compared: the four moves of Drag give one
  // "area drag 3", but a drag after some other event is written again.
  void Note(const std::string& name, const char* what, const PointerEvent& e) {
    if (!events.empty() && std::string(what) == "drag" &&
        events.back() == name + " drag " + std::to_string(e.pointerId))
      return;
    events.push_back(name + " " + what + " " + std::to_string(e.pointerId));
  }
};

class PointerRouting : public UiTest {
protected:
  Journal journal_;
};

TEST_F(PointerRouting, TheTopmostTargetGetsThePressAndTheClick) {
  journal_.Watch(Put<UiTouchArea>({100, 100, 200, 200}, "Below"), "below");
  journal_.Watch(Put<UiTouchArea>({150, 150, 200, 200}, "Above"), "above");
  // This point lies in both areas, the next one only in the lower area, and the last in neither,
  // so the third tap adds no events.
  Tap({200, 200});
  Tap({120, 120});
  Tap({1000, 1000});
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"above down -1", "above up -1", "above click -1",
                                                       "below down -1", "below up -1", "below click -1"}));
}

TEST_F(PointerRouting, ANonInteractableGroupSwallowsPressesAndActsOnNone) {
  journal_.Watch(Put<UiTouchArea>({0, 0, 400, 400}, "Below"), "below");
  auto& group = Put<UiWidget>({0, 0, 400, 400}, "Group");
  journal_.Watch(Put<UiTouchArea>(group, {0, 0, 200, 200}, "Inside"), "inside");
  group.interactable = false;
  // The point is inside all three widgets. While the group is switched off, neither its child nor
  // the area behind it may hear of the tap.
  Tap({50, 50});
  EXPECT_TRUE(journal_.events.empty());
  group.interactable = true;
  Tap({50, 50});
  EXPECT_EQ(journal_.events.front(), "inside down -1");
}

TEST_F(PointerRouting, BlockingDecidesWhetherTouchesReachWhatLiesBelow) {
  journal_.Watch(Put<UiTouchArea>({0, 0, 400, 400}, "Below"), "below");
  auto& panel = Put<UiImage>({0, 0, 400, 400}, "Panel");
  Tap({50, 50});
  EXPECT_TRUE(journal_.events.empty());  // the panel takes the touch and does nothing with it
  panel.blocksTouches = false;
  Tap({50, 50});
  EXPECT_EQ(journal_.events.front(), "below down -1");
  EXPECT_FALSE(ui_.HitTest({1000, 1000}).landed);
}

TEST_F(PointerRouting, TwoFingersWorkTwoControlsAtOnce) {
  journal_.Watch(Put<UiTouchArea>({0, 600, 300, 300}, "Stick"), "stick");
  journal_.Watch(Put<UiTouchArea>({1500, 600, 300, 300}, "Fire"), "fire");
  ui_.Layout();
  ui_.PointerDown(0, {150, 750});
  ui_.PointerDown(1, {1650, 750});
  ui_.PointerMove(0, {200, 700});
  ui_.PointerUp(1, {1650, 750});
  // The other finger's release stands between the two moves, so this drag gets an entry of its
  // own. The stick is still clicked after being dragged, because the finger lifts at (250, 650),
  // inside its 300 by 300 area, and the click comes before the end of the drag.
  ui_.PointerMove(0, {250, 650});
  ui_.PointerUp(0, {250, 650});
  EXPECT_EQ(journal_.events,
            (std::vector<std::string>{"stick down 0", "fire down 1", "stick begin 0", "stick drag 0", "fire up 1",
                                      "fire click 1", "stick drag 0", "stick up 0", "stick click 0", "stick end 0"}));
}

TEST_F(PointerRouting, ADragThatLeavesItsWidgetStaysWithItButDoesNotClick) {
  journal_.Watch(Put<UiTouchArea>({0, 0, 100, 100}, "Area"), "area");
  // The release at (900, 900) is far outside the 100 by 100 area: up and end still arrive there,
  // the click does not.
  Drag(3, {50, 50}, {900, 900});
  EXPECT_EQ(journal_.events,
            (std::vector<std::string>{"area down 3", "area begin 3", "area drag 3", "area up 3", "area end 3"}));
  EXPECT_FALSE(ui_.pointers().IsDown(3));
}

TEST_F(PointerRouting, AButtonReleasedElsewhereIsNotClicked) {
  int clicks = 0;
  auto& button = Put<UiButton>({0, 0, 200, 100}, "Button", "Go");
  button.onClick = [&] { ++clicks; };
  ui_.Layout();
  ui_.PointerDown(MousePointer, {50, 50});
  EXPECT_TRUE(button.isPressed());
  ui_.PointerMove(MousePointer, {500, 500});
  ui_.PointerUp(MousePointer, {500, 500});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.isPressed());
  // A press that came to nothing must not spoil the next one.
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, ADragOnAButtonInAScrollViewScrollsInsteadOfClicking) {
  auto& scroll = Put<UiScrollView>({0, 0, 400, 300}, "Scroll");
  int clicks = 0;
  for (int i = 0; i < 10; ++i) {
    auto& row = scroll.content().Add<UiButton>("Row", "Row");
    row.layout.size.y = 100;
    row.onClick = [&] { ++clicks; };
  }
  ui_.Layout();
  // The finger goes up from 250 to 50, so the content scrolls by 200. The press began on a button,
  // yet the drag belongs to the scroll view around it.
  Drag(0, {200, 250}, {200, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(scroll.scrollOffset(), 200);
  Tap({200, 250}, 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, TouchesComeFromTheFrameWithTheirYTurnedOver) {
  journal_.Watch(Put<UiTouchArea>({0, 0, 100, 100}, "TopLeft"), "top");
  ui_.Layout();
  // Touch positions count y from the bottom of the 1080 pixel screen: 1080 - 1030 = 50, which is
  // inside the area at the top left.
  ui_.FeedTouches({Touch{4, {50, 1030}, {}, TouchPhase::Began}});
  ui_.FeedTouches({Touch{4, {50, 1030}, {}, TouchPhase::Ended}});
  ui_.FeedTouches({Touch{5, {50, 30}, {}, TouchPhase::Moved}});  // never began: nothing
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"top down 4", "top up 4", "top click 4"}));
}

TEST_F(PointerRouting, AWidgetDestroyedUnderAFingerGetsNothingMore) {
  auto& area = journal_.Watch(Put<UiTouchArea>({0, 0, 100, 100}, "Area"), "area");
  ui_.Layout();
  ui_.PointerDown(0, {50, 50});
  // From here on the area must not be used. The journal can still be compared because it holds
  // strings and no widgets.
  canvas_.root().RemoveChild(area);
  ui_.PointerMove(0, {80, 80});
  ui_.PointerUp(0, {80, 80});
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"area down 0"}));
}

TEST_F(PointerRouting, AClickThatRemovesTheDraggedWidgetEndsNothingFreed) {
  auto& scroll = Put<UiScrollView>({0, 0, 400, 300}, "Scroll");
  auto& area = Put<UiTouchArea>(scroll.content(), {0, 0, 400, 100}, "Row");
  area.layout.size.y = 100;
  // The handler runs during the release and takes away the scroll view that holds the very row
  // being clicked, so the rest of the release has to manage without either of them.
  area.onClick = [&](const PointerEvent&) { canvas_.root().RemoveChild(scroll); };
  Tap({50, 50}, 2);
  EXPECT_TRUE(canvas_.root().children().empty());
}

}  // namespace
}  // namespace brimhold
