#pragma once

#include <string>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace brimhold {

// The few widget shapes the HUD's screens are made of. Labels and groups let touches
// through; panels and buttons take them.
UiWidget& Group(UiWidget& parent, std::string name, const RectLayout& layout);
UiText& Label(UiWidget& parent, std::string name, const RectLayout& layout, float size,
              TextAnchor anchor = TextAnchor::UpperLeft);
UiImage& Panel(UiWidget& parent, std::string name, const RectLayout& layout, Color fill);
UiButton& HudButton(UiWidget& parent, std::string name, const RectLayout& layout, UiIcon icon, std::string label = {});
// A labelled button of a screen (the pause, scoreboard and round-end screens).
UiButton& ScreenButton(UiWidget& parent, std::string name, const RectLayout& layout, std::string label);
// A full-screen dimmed panel with a centred box of that size for a screen's contents.
UiImage& ScreenBox(UiWidget& parent, std::string name, Vec2 size);

}  // namespace brimhold
