/*
 * Fills a canvas with sample widgets at hand-picked coordinates in reference units. The builder at
 * the end adds a backdrop and a centred page, then hands the page to one helper per column. Fixed
 * samples go through a shared placing helper, while scroll rows and the world-anchored tag are
 * added directly because they get their position in other ways. Coordinates don't depend on each
 * other, so moving or resizing a sample means checking its neighbours by hand.
 */
#include "platform/ui/ui_gallery.h"

#include <string>

#include "platform/encoding/safe_text.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dropdown.h"
#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_toggle.h"
#include "platform/ui/ui_world_anchor.h"

namespace brimhold {
namespace {

// The extra arguments go to the widget's constructor, and the layout is set afterwards, so it
// replaces any the constructor chose. The position is measured from the parent's top-left corner,
// not the screen's.
template <class T, class... Args> T& Place(UiWidget& parent, Vec2 topLeft, Vec2 size, Args&&... args) {
  T& widget = parent.Add<T>(std::forward<Args>(args)...);
  widget.layout = RectLayout::Pinned({0, 0}, size, topLeft);
  widget.layout.pivot = {0, 0};
  return widget;
}

UiText& Caption(UiWidget& parent, Vec2 at, std::string text, float size = 28) {
  auto& caption = Place<UiText>(parent, at, {560, size * 1.3f}, "Caption", std::move(text));
  caption.settings.size = size;
  // Without this a caption wider than 560 units would wrap onto a second line, and the box is only
  // 1.3 text sizes high (36.4 units at 28).
  caption.settings.horizontal = HorizontalOverflow::Overflow;
  return caption;
}

void TextColumn(UiWidget& root) {
  Caption(root, {40, 30}, "<b>Widget gallery</b>", 44);
  Caption(root, {40, 100},
          "<color=#ff6060>red</color>, <color=lime>lime</color>, <b>bold</b>, <i>italic</i>, "
          "<size=40>big <b><i>both</i></b></size>");
  Caption(root, {40, 145}, "Broken tags stay: <colour=red>x</colour> <size=abc>y</size> </b> <b");
  // The player's part is joined into markup, so it has to be escaped first; otherwise its tags
  // would style the caption instead of being shown.
  Caption(root, {40, 190}, "Player text: " + PlayerText("<b>NotBold</b> & <color=red>"));
  // These characters lie outside the Latin blocks the font atlas starts with, so measuring this
  // line makes the atlas grow.
  Caption(root, {40, 235}, "Ελληνικά · Кириллица · 中文 日本語 한국어");
  auto& wrapped = Place<UiText>(root, {40, 290}, {560, 150}, "Wrapped",
                                "Wrapped and truncated text breaks at spaces across <color=#80c0ff>styled runs</color> "
                                "and drops the lines that do not fit inside its box, which this one will not do.");
  wrapped.settings.size = 28;
  // Only whole lines are kept: if a line is as high as its text size, the 150-unit box holds five
  // lines of 28.
  wrapped.settings.vertical = VerticalOverflow::Truncate;
  for (int i = 0; i < 3; ++i) {
    auto& aligned = Place<UiText>(root, {40.0f + i * 190.0f, 460}, {180, 60}, "Aligned",
                                  i == 0   ? "Left"
                                  : i == 1 ? "Centre"
                                           : "Right");
    aligned.settings.anchor = i == 0   ? TextAnchor::MiddleLeft
                              : i == 1 ? TextAnchor::MiddleCenter
                                       : TextAnchor::MiddleRight;
    // Covers the same rectangle as the label, so the faint fill shows the area the text is aligned
    // in.
    Place<UiImage>(root, {40.0f + i * 190.0f, 460}, {180, 60}, "Box", Color{1, 1, 1, 0.08f}).touchTarget = false;
  }
}

void ImageColumn(UiWidget& root) {
  Caption(root, {40, 560}, "Images and icons");
  Place<UiImage>(root, {40, 610}, {120, 80}, "Solid", Color{0.9f, 0.3f, 0.2f, 1});
  Place<UiImage>(root, {180, 610}, {120, 80}, "Rounded", Color{0.2f, 0.6f, 0.9f, 1}).rounding = 20;
  auto& outlined = Place<UiImage>(root, {320, 610}, {120, 80}, "Outlined", Color{0, 0, 0, 0});
  outlined.outlineColor = {1, 1, 1, 1};
  outlined.outlineWidth = 3;
  outlined.rounding = 10;
  // Listed by hand, so an icon added to the enumeration appears here only once it is added to this
  // array too.
  const UiIcon icons[] = {UiIcon::Circle, UiIcon::Ring,      UiIcon::Cross,     UiIcon::Check,     UiIcon::Plus,
                          UiIcon::Minus,  UiIcon::ArrowUp,   UiIcon::ArrowDown, UiIcon::ArrowLeft, UiIcon::ArrowRight,
                          UiIcon::Pause,  UiIcon::Crosshair, UiIcon::Reload,    UiIcon::Swap,      UiIcon::Scope};
  int i = 0;
  for (UiIcon icon : icons) {
    // Eight icons to a row, 70 units apart: index 9 gives column 1, row 1, at (110, 780).
    auto& image = Place<UiImage>(root, {40.0f + (i % 8) * 70.0f, 710.0f + (i / 8) * 70.0f}, {60, 60}, "Icon",
                                 Color{1, 1, 1, 0.1f});
    image.rounding = 8;
    image.icon = icon;
    ++i;
  }
}

void ControlColumn(UiWidget& root) {
  Caption(root, {700, 30}, "Buttons");
  Place<UiButton>(root, {700, 80}, {240, 72}, "Button", "Press me").onClick = [] {};
  Place<UiButton>(root, {960, 80}, {240, 72}, "Disabled", "Disabled").interactable = false;
  Caption(root, {700, 180}, "Toggles");
  Place<UiToggle>(root, {700, 230}, {240, 48}, "On", "On", true);
  Place<UiToggle>(root, {960, 230}, {240, 48}, "Off", "Off", false);
  auto& group = Place<UiToggleGroup>(root, {700, 290}, {500, 48}, "Group");
  for (int i = 0; i < 3; ++i) {
    // Positions are relative to the group here: the third choice starts at 340 and ends at 500,
    // exactly the group's width. Only the first starts switched on.
    auto& choice =
        Place<UiToggle>(group, {i * 170.0f, 0}, {160, 48}, "Choice", "Pick " + std::to_string(i + 1), i == 0);
    choice.SetGroup(&group);
  }
  Caption(root, {700, 370}, "Sliders");
  Place<UiSlider>(root, {700, 420}, {500, 40}, "Slider", 0.0f, 1.0f, 0.35f);
  auto& steps = Place<UiSlider>(root, {700, 480}, {500, 40}, "Steps", 0.0f, 10.0f, 7.0f);
  steps.wholeNumbers = true;
  Caption(root, {700, 560}, "Dropdown and input fields");
  Place<UiDropdown>(root, {700, 610}, {400, 64}, "Dropdown", std::vector<std::string>{"Low", "Medium", "High"})
      .SetValue(1);
  Place<UiInputField>(root, {700, 700}, {500, 64}, "Empty", "Nickname");
  auto& filled = Place<UiInputField>(root, {700, 780}, {500, 64}, "Filled", "");
  // The limit is set before the text, so it is already in force when the 17-character sample, one
  // over it, arrives.
  filled.maxLength = 16;
  filled.SetText("Brimhold <player>");
  auto& secret = Place<UiInputField>(root, {700, 860}, {500, 64}, "Password", "");
  secret.password = true;
  secret.SetText("hunter2");
}

void ScrollColumn(UiWidget& root) {
  Caption(root, {1320, 30}, "Scroll view");
  auto& scroll = Place<UiScrollView>(root, {1320, 80}, {540, 600}, "Scroll");
  for (int i = 0; i < 20; ++i) {
    auto& row = scroll.content().Add<UiButton>("Row", "Row " + std::to_string(i + 1));
    // Twenty rows of 64 units need at least 1280, more than the 600-unit view, so there is
    // something to scroll.
    row.layout.size.y = 64;
    row.onClick = [] {};
  }
  Caption(root, {1320, 720}, "World-anchored tag");
  auto& anchor = root.Add<UiWorldAnchor>("NameTag");
  anchor.layout.size = {260, 56};
  // The bottom centre sits on the projected point, so the tag stands above it.
  anchor.layout.pivot = {0.5f, 1};
  anchor.worldPosition = {1590, 860, 0};
  // Stands in for a camera: x and y pass straight through as the screen point and z is dropped. It
  // always returns a point, so the tag never counts as out of view.
  anchor.project = [](Vec3 world) { return std::optional<Vec2>(Vec2{world.x, world.y}); };
  auto& tag = anchor.Add<UiImage>("Tag", Color{0, 0, 0, 0.6f});
  tag.layout = RectLayout::Stretch();
  tag.rounding = 10;
  auto& name = tag.Add<UiText>("Name");
  name.layout = RectLayout::Stretch();
  name.settings.anchor = TextAnchor::MiddleCenter;
  name.SetPlayerText("<i>Player</i>");
}

}  // namespace

void BuildWidgetGallery(UiCanvas& canvas) {
  UiWidget& root = canvas.root();
  auto& background = root.Add<UiImage>("Background", Color{0.09f, 0.10f, 0.12f, 1});
  // Stretches with the canvas rather than the page, so it also covers screen area outside the page
  // when the proportions differ.
  background.layout = RectLayout::Stretch();
  background.touchTarget = false;
  // The gallery is laid out on the reference screen; it scales as a whole.
  auto& page = root.Add<UiWidget>("Page");
  // The size is copied now, so a later change to the scaler's reference resolution does not resize
  // the page. The columns' coordinates assume 1920 by 1080.
  page.layout = RectLayout::Pinned({0.5f, 0.5f}, canvas.scaler.referenceResolution);
  TextColumn(page);
  ImageColumn(page);
  ControlColumn(page);
  ScrollColumn(page);
}

}  // namespace brimhold
