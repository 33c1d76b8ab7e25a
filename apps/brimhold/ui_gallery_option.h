#pragma once

#include <vector>

namespace brimhold {

class UiSystem;

// "--ui-gallery": show the widget gallery instead of the game. Taken out of the argument
// list (so the remaining options parse as usual); true when it was there.
bool TakeUiGalleryOption(int& argc, char** argv);
bool TakeUiGalleryOption(std::vector<const char*>& args);

// Puts the gallery screen on the client's UI, above nothing else.
void ShowUiGallery(UiSystem& ui);

}  // namespace brimhold
