#pragma once

#include <string>

namespace brimhold {

// One line of the kill feed. Names are as the players wrote them and the method as it
// came; the feed line shows all three as text.
struct KillFeedItem {
  std::string killerName;
  std::string victimName;
  std::string killMethod;
  bool isLocalVictim = false;
  std::string killerColorHex;
  std::string victimColorHex;
  bool IncludeBrackets = false;
};

// The line's markup, with its line break.
std::string FeedLine(const KillFeedItem& item);

}  // namespace brimhold
