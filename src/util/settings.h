#pragma once

#include <string_view>

#include "platform/net/game_version.h"

namespace brimhold::utility {

// Game-wide constants and the player settings read from the preference store.
struct Settings {
  static constexpr std::string_view AppPackage = "com.quillfen.brimhold";
  static constexpr float GameVersion = 3.35f;
  // Default version string handed to the network service; the stored "serverversion"
  // replaces it.
  static constexpr std::string_view ServerVersion = brimhold::GameVersion;
  // System memory in MB below which a first-time player is warned.
  static constexpr int SuggestedMinMemory = 1250;
  // Shows the report and kick-vote buttons. A constant: nothing in the game turns it on.
  static constexpr bool UseVoteKicking = false;

  static constexpr float StartingControlsScale = 1.0f;
  static constexpr bool StartingInversionX = true;
  static constexpr bool StartingInversionY = false;

  static constexpr std::string_view TouchSensitivityKey = "sensitivity";
  static constexpr std::string_view ControllerSensitivityKey = "gcsensitivity";
  static constexpr std::string_view GyroSensitivityKey = "gysensitivity";
  static constexpr std::string_view ControlsKey = "controls";
  static constexpr std::string_view InvertXKey = "invertx";
  static constexpr std::string_view InvertYKey = "inverty";
  static constexpr std::string_view ServerVersionKey = "serverversion";
  static constexpr std::string_view ChatFilter = "chatfilter";
  static constexpr std::string_view LastUpdateVersionKey = "luv";
  static constexpr std::string_view PersistentScene = "Persistent";

  static constexpr float GetDefaultSensitivity() { return 35; }

  // Read from the current context's preference store, with the defaults above.
  static float GetTouchSensitivity();
  static float GetGCSensitivity();
  static float GetGySensitivity();
  static float GetControlsScale();
  static bool GetInvertX();
  static bool GetInvertY();
};

}  // namespace brimhold::utility
