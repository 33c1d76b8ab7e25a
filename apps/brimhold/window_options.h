#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brimhold {

// How the game window opens, from its own flags on the command line.
struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool touch = false;                // the mouse acts as a finger
  std::string screenshotPath;        // empty: no screenshot
  std::int64_t screenshotFrame = 1;  // the frame to capture, then exit
};

struct WindowOptionsParse {
  WindowOptions options;
  std::vector<const char*> rest;  // argv without the window flags, for the other options
  std::string error;              // empty when the window flags were understood
};

// Takes "--window WxH", "--fullscreen", "--touch", "--screenshot FILE" and
// "--screenshot-frame N" out of the command line.
WindowOptionsParse ParseWindowOptions(int argc, const char* const* argv);
std::string WindowUsage();  // the window flags' lines of the usage text

}  // namespace brimhold
