/*
 * Builds captioned labels from a fixed translation key and the caller's text, which is appended as
 * given, without translation.
 */
#include "util/formatted_labels.h"

#include "util/translation_hook.h"

namespace brimhold::utility {
namespace {

// With a caption that translates to "Team" and the text "Marines", the result is "Team: Marines".
std::string Labelled(std::string_view captionKey, std::string_view text) {
  std::string label = Translate(captionKey);
  label.append(": ").append(text);
  return label;
}

}  // namespace

std::string GetFormattedRoomName(std::string_view name) { return Labelled("room_id", name); }

std::string GetFormattedGameMode(std::string_view mode) { return Labelled("Game Mode", mode); }

std::string GetFormattedTeam(std::string_view team) { return Labelled("Team", team); }

}  // namespace brimhold::utility
