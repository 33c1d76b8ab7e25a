/*
 * Answers the game's questions to its device through a replaceable service kept in the current
 * client context. The holder starts with the local implementation, and InstallCurrent swaps in
 * another. The local one reads memory size and language from the system, hands checked links to
 * xdg-open and merely remembers the frame rate it is given.
 */
#include "platform/services/device_services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/context/client_context.h"
#include "platform/log/log.h"

extern char** environ;

namespace brimhold {
namespace {

struct CurrentDeviceServices {
  std::unique_ptr<DeviceServices> services = std::make_unique<LocalDeviceServices>();
};

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

DeviceServices& DeviceServices::Current() { return *ClientContext::Current().Get<CurrentDeviceServices>().services; }

// Null is ignored, so the holder stays filled and Current can dereference it unchecked. A
// replacement destroys the former services, and references obtained from Current before that
// dangle.
void DeviceServices::InstallCurrent(std::unique_ptr<DeviceServices> services) {
  if (services) ClientContext::Current().Get<CurrentDeviceServices>().services = std::move(services);
}

bool IsOpenableUrl(std::string_view url) {
  if (!StartsWith(url, "https://") && !StartsWith(url, "http://") && !StartsWith(url, "market://")) return false;
  for (char c : url) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the
    // control-character test below; unsigned, they pass.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  return url.size() <= 2048;
}

std::string LanguageNameForLocale(std::string_view locale) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kLanguages{{
      {"en", "English"},
      {"de", "German"},
      {"fr", "French"},
      {"es", "Spanish"},
      {"it", "Italian"},
      {"pt", "Portuguese"},
      {"ru", "Russian"},
      {"pl", "Polish"},
      {"nl", "Dutch"},
      {"tr", "Turkish"},
      {"ja", "Japanese"},
      {"ko", "Korean"},
      {"zh", "ChineseSimplified"},
      {"ar", "Arabic"},
      {"uk", "Ukrainian"},
      {"cs", "Czech"},
  }};
  // Two characters decide: "pt_BR.UTF-8" gives Portuguese, while "C" and an empty locale match
  // nothing and fall through to English.
  const std::string_view code = locale.substr(0, 2);
  for (const auto& [prefix, name] : kLanguages)
    if (code == prefix) return std::string(name);
  return "English";
}

int LocalDeviceServices::SystemMemoryMB() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    if (!StartsWith(line, "MemTotal:")) continue;
    std::istringstream fields(line.substr(9));
    long kilobytes = 0;
    // The kernel reports kB, so 16384000 becomes 16000 MB. A result of 0 stands for an unknown
    // size.
    if (fields >> kilobytes) return static_cast<int>(kilobytes / 1024);
  }
  LogWarning("System memory size unknown.");
  return 0;
}

std::string LocalDeviceServices::DeviceLanguage() {
  const char* lang = std::getenv("LANG");
  return LanguageNameForLocale(lang ? lang : "");
}

bool LocalDeviceServices::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    LogError("Refusing to open link: " + std::string(url.substr(0, 200)));
    return false;
  }
  // Arguments go straight to the program, never through a shell.
  std::string program = "xdg-open";
  std::string argument(url);
  // posix_spawnp wants writable, null-terminated strings, which a string_view does not promise;
  // hence the two local copies, which live until the call is over.
  std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    LogError("Could not start the browser for: " + argument);
    return false;
  }
  int status = 0;
  // The caller blocks here until xdg-open ends. Waiting also reaps the child, which would
  // otherwise remain as a zombie.
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Rates from 1 to 1000 are stored; 0, negative numbers and 1001 leave the former rate in place.
void LocalDeviceServices::SetTargetFrameRate(int framesPerSecond) {
  if (framesPerSecond <= 0 || framesPerSecond > 1000) {
    LogWarning("Ignoring target frame rate " + std::to_string(framesPerSecond));
    return;
  }
  targetFrameRate_ = framesPerSecond;
}

}  // namespace brimhold
