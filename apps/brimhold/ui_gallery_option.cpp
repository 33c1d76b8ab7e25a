/*
 * Strips the gallery flag from a command line, in either form callers hold it, and builds the
 * gallery on a canvas.
 */
#include "ui_gallery_option.h"

#include <algorithm>
#include <string_view>

#include "platform/ui/ui_gallery.h"
#include "platform/ui/ui_system.h"

namespace brimhold {

namespace {

template <class Arg> bool TakeFrom(int& argc, Arg* argv) {
  Arg* end = argv + argc;
  // Starts at index 1 to keep the program name, or at 0 when the list is empty. For "game
  // --ui-gallery --touch" argc drops from 3 to 2.
  Arg* kept = std::remove_if(argv + std::min(argc, 1), end,
                             [](const char* a) { return std::string_view(a) == "--ui-gallery"; });
  const bool found = kept != end;
  argc = static_cast<int>(kept - argv);
  return found;
}

}  // namespace

bool TakeUiGalleryOption(int& argc, char** argv) { return TakeFrom(argc, argv); }

bool TakeUiGalleryOption(std::vector<const char*>& args) {
  int count = static_cast<int>(args.size());
  const bool found = TakeFrom(count, args.data());
  args.resize(static_cast<std::size_t>(count));
  return found;
}

void ShowUiGallery(UiSystem& ui) { BuildWidgetGallery(ui.AddCanvas("Gallery")); }

}  // namespace brimhold
