#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace brimhold {

// What the game asks of the device it runs on. The local implementation reads the
// desktop's facts; tests install their own.
class DeviceServices {
public:
  // The services of the current client context; the local implementation until one is
  // installed.
  static DeviceServices& Current();
  static void InstallCurrent(std::unique_ptr<DeviceServices> services);

  virtual ~DeviceServices() = default;

  virtual int SystemMemoryMB() = 0;
  // The platform language's enumeration name, e.g. "English", "German".
  virtual std::string DeviceLanguage() = 0;
  // Opens a web or store link in the browser; false (and a log line) when refused or failed.
  virtual bool OpenURL(std::string_view url) = 0;
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;
  virtual int TargetFrameRate() const = 0;
};

// Only web and store links open; anything else (file paths, other schemes, control
// characters) could make the opener do something else than show a page.
bool IsOpenableUrl(std::string_view url);

// The language name for a POSIX locale such as "de_DE.UTF-8"; "English" when unknown.
std::string LanguageNameForLocale(std::string_view locale);

// Reads /proc/meminfo, launches xdg-open without a shell, reads LANG.
class LocalDeviceServices final : public DeviceServices {
public:
  int SystemMemoryMB() override;
  std::string DeviceLanguage() override;
  bool OpenURL(std::string_view url) override;
  void SetTargetFrameRate(int framesPerSecond) override;
  int TargetFrameRate() const override { return targetFrameRate_; }

private:
  int targetFrameRate_ = 60;
};

}  // namespace brimhold
