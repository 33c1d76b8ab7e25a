/*
 * Checks which links may be opened, how a locale becomes a language name, what the local device
 * reports, and that an installed service stays within its context. The link and locale rules are
 * free functions tested by value; the rest goes through the DeviceServices interface.
 */
#include "platform/services/device_services.h"

#include <gtest/gtest.h>

#include "platform/context/client_context.h"

namespace brimhold {
namespace {

TEST(DeviceServices, OnlyWebAndStoreLinksOpen) {
  struct Case {
    const char* url;
    bool openable;
  };
  // The scheme alone does not decide: a space or a line break refuses an https link too.
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"market://details?id=com.quillfen.brimhold", true},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST(DeviceServices, LanguageFromLocale) {
  // Region and encoding do not matter, so "de" decides here; the plain "C" locale gives English.
  EXPECT_EQ(LanguageNameForLocale("de_DE.UTF-8"), "German");
  EXPECT_EQ(LanguageNameForLocale("en_GB"), "English");
  EXPECT_EQ(LanguageNameForLocale("C"), "English");
  EXPECT_EQ(LanguageNameForLocale(""), "English");
}

TEST(DeviceServices, LocalFactsAreSane) {
  LocalDeviceServices device;
  EXPECT_GT(device.SystemMemoryMB(), 0);
  // A negative rate is not taken over; the rate reads 60.
  device.SetTargetFrameRate(-5);
  EXPECT_EQ(device.TargetFrameRate(), 60);
  device.SetTargetFrameRate(30);
  EXPECT_EQ(device.TargetFrameRate(), 30);
  // The device applies the link rule itself, so a caller that skips the check still gets false.
  EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
}

TEST(DeviceServices, InstalledPerContext) {
  // Its answers are fixed, so a leak into another context would show up as "French".
  struct Fake final : DeviceServices {
    int SystemMemoryMB() override { return 512; }
    std::string DeviceLanguage() override { return "French"; }
    bool OpenURL(std::string_view) override { return true; }
    void SetTargetFrameRate(int) override {}
    int TargetFrameRate() const override { return 30; }
  };
  ClientContext a("a"), b("b");
  {
    ContextScope scope(a);
    DeviceServices::InstallCurrent(std::make_unique<Fake>());
    EXPECT_EQ(DeviceServices::Current().SystemMemoryMB(), 512);
  }
  // Nothing was installed in b, so it must not see a's fake.
  ContextScope scope(b);
  EXPECT_NE(DeviceServices::Current().DeviceLanguage(), "French");
}

}  // namespace
}  // namespace brimhold
