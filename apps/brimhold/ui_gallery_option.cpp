#include "ui_gallery_option.h"

#include <algorithm>
#include <string_view>

#include "platform/ui/ui_gallery.h"
#include "platform/ui/ui_system.h"

namespace brimhold {

bool TakeUiGalleryOption(int& argc, char** argv) {
  char** end = argv + argc;
  char** kept = std::remove_if(argv + std::min(argc, 1), end, [](const char* a) { return std::string_view(a) == "--ui-gallery"; });
  const bool found = kept != end;
  argc = static_cast<int>(kept - argv);
  return found;
}

void ShowUiGallery(UiSystem& ui) { BuildWidgetGallery(ui.AddCanvas("Gallery")); }

}  // namespace brimhold
