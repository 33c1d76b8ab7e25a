/*
 * Checks that the gallery flag is removed from the arguments in place, and that the gallery can be
 * shown on a UI system with fixed text metrics, without a window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ui_system.h"
#include "ui_gallery_option.h"

namespace brimhold {
namespace {

TEST(UiGalleryOption, IsTakenOutOfTheArguments) {
  std::vector<std::string> words{"brimhold", "--ui-gallery", "--frames", "3"};
  std::vector<char*> argv;
  // The pointers refer into words, which must therefore outlive argv and stay unchanged.
  for (std::string& w : words) argv.push_back(w.data());
  int argc = static_cast<int>(argv.size());
  EXPECT_TRUE(TakeUiGalleryOption(argc, argv.data()));
  ASSERT_EQ(argc, 3);
  EXPECT_EQ(std::string(argv[1]), "--frames");
  // The flag is gone after the first call, so a second one finds nothing and leaves the count at
  // 3.
  EXPECT_FALSE(TakeUiGalleryOption(argc, argv.data()));
  EXPECT_EQ(argc, 3);
}

TEST(UiGalleryOption, ShowsTheGalleryCanvas) {
  UiSystem ui(std::make_unique<FixedMetrics>());
  ShowUiGallery(ui);
  ASSERT_NE(ui.FindCanvas("Gallery"), nullptr);
  EXPECT_NE(ui.FindCanvas("Gallery")->root().Find("Dropdown"), nullptr);
}

}  // namespace
}  // namespace brimhold
