#pragma once

#include <string_view>

#include "profile/preference_keys.h"
#include "rules/match_keys.h"

namespace brimhold {

// Every key of the shared room and player properties, and the match constants that go
// with them.
struct PropertyKeys : MatchKeys {
  // room properties
  static constexpr std::string_view GameModeKey = "GameMode";
  static constexpr std::string_view AllScenesKey = "AllSceneNames";
  static constexpr std::string_view RoundStateKey = "phase";
  static constexpr std::string_view RoundStartTimeKey = "roundstarttime";
  // int: seconds of Playing, written once by the master with the first phase
  static constexpr std::string_view RoundLengthKey = "roundlength";
  // RoomExtensions uses this key for Team::RGF and the next for Team::Marines.
  static constexpr std::string_view RGFScoreKey = "RGFScore";
  static constexpr std::string_view MarineScoreKey = "MarineScore";
  static constexpr std::string_view GunGameListKey = "GGGList";
  static constexpr std::string_view GunGameGunsKey = "GGGuns";
  static constexpr std::string_view VoteEndSuffix = "end";

  // player properties
  static constexpr std::string_view TeamKey = "Team";
  // ResetStats zeroes this key and the next three as 32-bit integers, the one type
  // GetIntegerProperty accepts.
  static constexpr std::string_view KillsKey = "Kills";
  static constexpr std::string_view DeathsKey = "Deaths";
  static constexpr std::string_view ScoreKey = "Score";
  static constexpr std::string_view PingKey = "Ping";
  static constexpr std::string_view VoteKickPlayer = "VoteKick";
  static constexpr std::string_view UnsetVote = "uns";

  static constexpr std::string_view MainMenuSceneName = "MainMenu";
  static constexpr std::string_view HeadshotsKey = "Headshots";
  static constexpr std::string_view FlagsCapturedKey = "FlagsCaptured";
  // An alias: the text is defined in PreferenceKeys and has to be changed there.
  static constexpr std::string_view LastSaveKey = PreferenceKeys::SaveKey;
  static constexpr std::string_view FriendsKey = PreferenceKeys::LegacyFriends;
  static constexpr std::string_view UsernameKey = PreferenceKeys::LegacyUsername;
  static constexpr std::string_view TitleKey = "prompt";
  static constexpr std::string_view VolumeKey = "volume";
  static constexpr std::string_view QualityKey = "quality";
  static constexpr std::string_view AnisotropicKey = "anisotropic";
  static constexpr std::string_view UsingControllerKey = "controller";
  static constexpr std::string_view UsingGyroKey = "gyro";
  static constexpr std::string_view LastClassPrefName = "lastClass";
  static constexpr std::string_view UsingPlayServices = PreferenceKeys::Online;

  static constexpr int RoundTime = 600;            // seconds of Playing
  static constexpr int LongestRoundTime = 86'400;  // a room's round length above this is not one
  static constexpr int CountdownTime = 15;         // seconds of Countdown
  static constexpr char SceneSeparator = ',';
};

}  // namespace brimhold
