/*
 * Shows a flag symbol over each team's flag. Build must come first to make the labels, Set only
 * stores a flag's state, and Place turns that state into a label position for the current camera.
 */
#include "hud/flag_markers.h"

#include "hud/hud_widgets.h"

namespace brimhold {
namespace {

int IndexOf(Team team) { return team == Team::RGF ? 0 : team == Team::Marines ? 1 : -1; }

}  // namespace

void FlagMarkers::Build(UiWidget& parent) {
  for (int i = 0; i < 2; ++i) {
    UiText& label = Label(parent, i == 0 ? "RGFFlagMarker" : "MarinesFlagMarker", RectLayout::Pinned({0, 0}, {80, 60}),
                          44, TextAnchor::LowerCenter);
    // Pivot at the bottom centre, so the symbol stands on the projected point.
    label.layout.pivot = {0.5f, 1};
    label.SetText(i == 0 ? "<color=#e64a00>\u2691</color>" : "<color=#3399ff>\u2691</color>");
    label.active = false;
    markers_[i].label = &label;
  }
}

void FlagMarkers::Set(Team team, bool shown, Vec3 position) {
  const int index = IndexOf(team);
  if (index < 0) return;
  markers_[index].shown = shown;
  markers_[index].position = position;
}

void FlagMarkers::Place(const Camera& camera, Vec2 screen, float canvasScale) {
  for (Flag& marker : markers_) {
    if (!marker.label) continue;
    const auto point = marker.shown ? camera.WorldToScreen(marker.position, screen.x, screen.y) : std::nullopt;
    marker.label->active = point.has_value();
    // Screen pixels become canvas units: x = 960 at a scale of 1.5 gives 640.
    if (point) marker.label->layout.offset = *point * (1 / canvasScale);
  }
}

const UiText* FlagMarkers::Marker(Team team) const {
  const int index = IndexOf(team);
  return index < 0 ? nullptr : markers_[index].label;
}

}  // namespace brimhold
