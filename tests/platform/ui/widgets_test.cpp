/*
 * Puts one kind of control at a time on the canvas, works it by pointer, wheel, key or typed text,
 * and checks both its state and the calls it makes to its handlers. Positions are plain pixels
 * because the fixture's screen equals its reference size and each glyph is half the font size
 * wide. Tap and Drag lay out before they press, not after, so what a press changes in the layout
 * is only seen after another Layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dropdown.h"
#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"
#include "platform/ui/ui_world_anchor.h"
#include "ui_fixture.h"

namespace brimhold {
namespace {

using Widgets = testing::UiTest;

TEST_F(Widgets, AButtonClicksByPointerAndBySubmitButNotWhenDisabled) {
  int clicks = 0;
  auto& button = Put<UiButton>({100, 100, 200, 80}, "Button", "Go");
  button.onClick = [&] { ++clicks; };
  Tap({150, 130});
  ui_.focus().Select(&button);
  ui_.Key(UiKey::Submit);
  button.interactable = false;
  Tap({150, 130});
  // One click came from the pointer and one from Submit; the tap on the disabled button adds none.
  EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, TogglesFlipAndAGroupKeepsOneOn) {
  auto& group = Put<UiToggleGroup>({0, 0, 600, 60}, "Group");
  std::vector<UiToggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // The toggles stand 200 apart and the first starts on, so a tap at x 250 lands on the second,
    // which covers 200 to 380.
    auto& toggle = Put<UiToggle>(group, {i * 200.0f, 0, 180, 60}, "T", "T", i == 0);
    toggle.SetGroup(&group);
    toggles.push_back(&toggle);
  }
  std::vector<bool> changes;
  toggles[0]->onValueChanged = [&](bool on) { changes.push_back(on); };
  Tap({250, 30});
  EXPECT_EQ(group.ActiveToggle(), toggles[1]);
  EXPECT_FALSE(toggles[0]->isOn());
  Tap({250, 30});  // the one that is on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  group.allowSwitchOff = true;
  Tap({250, 30});
  EXPECT_EQ(group.ActiveToggle(), nullptr);
  // The first toggle hears of one change only, when the second took its place. The later taps
  // leave it off, and it is not told again.
  EXPECT_EQ(changes, std::vector<bool>{false});
  auto& lone = Put<UiToggle>({0, 200, 180, 60}, "Lone", "Lone");
  Tap({20, 230});
  EXPECT_TRUE(lone.isOn());
}

TEST_F(Widgets, ASliderFollowsThePointerEvenPastItsEnds) {
  auto& slider = Put<UiSlider>({100, 100, 400, 40}, "Slider", 0.0f, 10.0f, 5.0f);
  std::vector<float> values;
  slider.onValueChanged = [&](float v) { values.push_back(v); };
  // The track runs from x 100 to 500 for values 0 to 10, so the press at 300 means 5, which the
  // slider already holds. The move to 400 gives (400 - 100) / 400 * 10 = 7.5, the first value
  // reported.
  Drag(0, {300, 120}, {400, 120}, 1);
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
  Drag(0, {400, 120}, {1500, 900}, 2);
  EXPECT_FLOAT_EQ(slider.value(), 10);
  slider.wholeNumbers = true;
  ui_.focus().Select(&slider);
  // With whole numbers each key press moves by 1, from 10 to 8.
  ui_.Key(UiKey::Left);
  ui_.Key(UiKey::Left);
  EXPECT_FLOAT_EQ(slider.value(), 8);
  // NaN is turned away and the old value kept.
  slider.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slider.value(), 8);
  EXPECT_EQ(values.front(), 7.5f);
}

TEST_F(Widgets, ADropdownOpensOverEverythingAndPicksAnEntry) {
  auto& dropdown = Put<UiDropdown>({100, 100, 300, 50}, "Quality", std::vector<std::string>{"Low", "Medium", "High"});
  dropdown.itemHeight = 50;
  Put<UiButton>({100, 150, 300, 200}, "Underneath", "x");
  int picked = -1;
  dropdown.onValueChanged = [&](int v) { picked = v; };
  Tap({200, 125});
  ASSERT_TRUE(dropdown.isOpen());
  // The entries are 50 high and begin under the box at y 150, so the third covers 250 to 300. The
  // button underneath covers the same place and must not get the tap.
  Tap({200, 275});  // the third entry, over the button underneath
  EXPECT_EQ(picked, 2);
  EXPECT_FALSE(dropdown.isOpen());
  ui_.Layout();
  EXPECT_EQ(dropdown.label().text(), "High");
  Tap({200, 125});
  Tap({1500, 900});  // outside closes without picking
  EXPECT_FALSE(dropdown.isOpen());
  EXPECT_EQ(dropdown.value(), 2);
  // The popup is cleared away by the time of the next layout, so its layer is looked at only after
  // this call.
  ui_.Layout();
  EXPECT_TRUE(canvas_.popups().children().empty());
}

TEST_F(Widgets, AnInputFieldTakesTypedTextUpToItsLimit) {
  auto& field = Put<UiInputField>({100, 100, 500, 60}, "Name", "Nickname");
  field.maxLength = 8;
  std::vector<std::string> changes;
  std::string submitted, ended;
  field.onValueChanged = [&](const std::string& t) { changes.push_back(t); };
  field.onSubmit = [&](const std::string& t) { submitted = t; };
  field.onEndEdit = [&](const std::string& t) { ended = t; };
  ui_.TextInput("ignored");  // not focused
  Tap({300, 130});
  EXPECT_TRUE(ui_.WantsTextInput());
  ui_.TextInput("Héllo");
  // The limit counts characters and not bytes: "Héllo wo" has 8 characters, but the é takes two
  // bytes.
  ui_.TextInput(" world");
  EXPECT_EQ(field.text(), "Héllo wo");
  ui_.Key(UiKey::Backspace);
  ui_.Key(UiKey::Home);
  // The true flag makes the arrow extend the selection. Two steps from the start select "Hé",
  // again counted in characters.
  ui_.Key(UiKey::Right, {true});
  ui_.Key(UiKey::Right, {true});
  EXPECT_EQ(field.selectionEnd() - field.selectionStart(), 2);
  ui_.TextInput("J\n");  // the selection is replaced; control characters never go in
  EXPECT_EQ(field.text(), "Jllo w");
  ui_.Key(UiKey::Submit);
  EXPECT_EQ(submitted, "Jllo w");
  Tap({1500, 900});
  EXPECT_FALSE(ui_.WantsTextInput());
  EXPECT_EQ(ended, "Jllo w");
  // Two typed texts, the Backspace and the replacement make four changes; moving the caret,
  // submitting and leaving the field make none.
  EXPECT_EQ(changes.size(), 4u);
}

TEST_F(Widgets, AnInputFieldPlacesTheCaretWherePressedAndShowsTextAsTyped) {
  auto& field = Put<UiInputField>({0, 0, 600, 60}, "Chat", "");
  field.fontSize = 20;  // 10 pixels a glyph; the text starts 12 pixels in
  field.SetText("<b>abc</b>");
  // The press is 26 pixels into the text, or 2.6 glyphs, and the caret goes to the nearest gap, 3.
  // The tags count as glyphs like all the rest.
  Tap({12 + 26, 30});
  EXPECT_EQ(field.caret(), 3);
  EXPECT_EQ(field.text(), "<b>abc</b>");
}

TEST_F(Widgets, AScrollViewScrollsByWheelWithinItsContent) {
  auto& scroll = Put<UiScrollView>({0, 0, 400, 300}, "Scroll");
  // Without spacing the five rows are 500 high, which leaves 500 - 300 = 200 to scroll.
  scroll.content().spacing = 0;
  for (int i = 0; i < 5; ++i) scroll.content().Add<UiButton>("Row", "Row").layout.size.y = 100;
  ui_.Layout();
  EXPECT_FLOAT_EQ(scroll.maxScroll(), 200);
  ui_.Scroll({200, 150}, {0, -1});
  EXPECT_FLOAT_EQ(scroll.scrollOffset(), 60);
  // One notch moved the content by 60; ten more would go far past the end and stop at 200. The
  // third row, which starts at 200, then sits at the top of the view.
  ui_.Scroll({200, 150}, {0, -10});
  EXPECT_FLOAT_EQ(scroll.scrollOffset(), 200);
  ui_.Layout();
  EXPECT_FLOAT_EQ(scroll.content().children()[2]->rect().y, 0);
}

TEST_F(Widgets, TabAndArrowsMoveTheFocus) {
  auto& a = Put<UiButton>({0, 0, 100, 50}, "A", "A");
  auto& b = Put<UiButton>({200, 0, 100, 50}, "B", "B");
  auto& c = Put<UiButton>({0, 200, 100, 50}, "C", "C");
  ui_.Layout();
  ui_.Key(UiKey::Tab);
  EXPECT_EQ(ui_.focus().focused(), &a);
  // Arrows go by position and Tab by order: Right finds b beside a, and Up from c finds a straight
  // above it.
  ui_.Key(UiKey::Right);
  EXPECT_EQ(ui_.focus().focused(), &b);
  ui_.Key(UiKey::Tab);
  EXPECT_EQ(ui_.focus().focused(), &c);
  ui_.Key(UiKey::Up);
  EXPECT_EQ(ui_.focus().focused(), &a);
  // Going backwards from the first button wraps round to the last.
  ui_.Key(UiKey::Tab, {true});
  EXPECT_EQ(ui_.focus().focused(), &c);
  c.active = false;
  ui_.Key(UiKey::Tab);
  EXPECT_EQ(ui_.focus().focused(), &a);
}

TEST_F(Widgets, AWorldAnchorFollowsItsPointAndHidesBehindTheCamera) {
  auto& tag = canvas_.root().Add<UiWorldAnchor>("Tag");
  tag.layout.size = {100, 20};
  tag.layout.pivot = {0.5f, 1};
  tag.project = [](Vec3 p) -> std::optional<Vec2> {
    if (p.z < 0) return std::nullopt;
    return Vec2{p.x * 10, p.y * 10};
  };
  tag.worldPosition = {50, 40, 1};
  ui_.Layout();
  EXPECT_TRUE(tag.Visible());
  // The point projects to (500, 400). The pivot is the middle of the bottom edge, so the 100 by 20
  // tag starts at 500 - 50 = 450 and 400 - 20 = 380.
  EXPECT_EQ(tag.rect(), (UiRect{450, 380, 100, 20}));
  tag.worldPosition.z = -1;
  ui_.Layout();
  EXPECT_FALSE(tag.Visible());
}

TEST_F(Widgets, APlayerNameShowsAsTextNeverAsMarkup) {
  auto& label = Put<UiText>({0, 0, 500, 40}, "Name");
  label.SetPlayerText("<color=red>Eve</color>");
  ui_.Layout();
  ASSERT_EQ(label.laidOut().pieces.size(), 1u);
  EXPECT_EQ(label.laidOut().pieces[0].text, "<color=red>Eve</color>");
}

}  // namespace
}  // namespace brimhold
