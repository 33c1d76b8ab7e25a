#pragma once

#include <string_view>

#include "localisation/language_helper.h"
#include "util/settings.h"

namespace brimhold {

// The preference entries of the profile, the menus and the online content, each declared
// once (settings keys live in Settings). Booleans are ints 1 and 0.
struct PreferenceKeys {
  static constexpr std::string_view Online = "online";     // int: 1 cloud, 0 local; absent: not chosen yet
  static constexpr std::string_view SaveKey = "savekey";   // string: current cloud snapshot, default local slot
  static constexpr std::string_view SlotPrefix = "path-";  // + slot name: string, the profile as JSON
  // Set once the older preference profile has gone into a stored profile: int 1.
  static constexpr std::string_view LegacyProfileMerged = "legacy-profile-merged";

  // The older preference profile, read only.
  static constexpr std::string_view LegacyUsername = "usernameKey";
  static constexpr std::string_view LegacyKills = "Kills";
  static constexpr std::string_view LegacyHeadshots = "Headshots";
  static constexpr std::string_view LegacyDeaths = "Deaths";
  static constexpr std::string_view LegacyScore = "Score";
  static constexpr std::string_view LegacyFlagsCaptured = "FlagsCaptured";
  static constexpr std::string_view LegacyFriends = "friends-list";

  static constexpr std::string_view FirstTime = "firsttime";                              // bool key, default true
  static constexpr std::string_view AgreeToPolicy = "agreetopolicy";                      // bool key, default false
  static constexpr std::string_view LastServer = "last-server";                           // string: last room joined
  static constexpr std::string_view ServerVersion = utility::Settings::ServerVersionKey;  // string, default GameVersion
  static constexpr std::string_view LastUpdateVersion = utility::Settings::LastUpdateVersionKey;  // float: release run
  static constexpr std::string_view AdCount = "ad-count";                                         // int, default 0
  static constexpr std::string_view WatchedAdPrompt = "watched-ad-prompt";                        // bool, default false
  static constexpr std::string_view Times = "times";                                        // float key: seconds played
  static constexpr std::string_view Rate = "rate";                                          // bool key, default true
  static constexpr std::string_view LastUpdate = "lastUpdate";                              // float key, default 0
  static constexpr std::string_view Language = LanguageHelper::LanguageKey;                 // string: chosen language
  static constexpr std::string_view TranslationPrefix = LanguageHelper::CachedTablePrefix;  // + language: cached table
  static constexpr std::string_view AnnouncementCache = "ann-cache";                        // string
};

}  // namespace brimhold
