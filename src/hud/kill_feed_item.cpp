/*
 * Builds one feed line as colour markup. The colours are hex digits without the leading #, which
 * is added here, and PlayerText handles names and method alike.
 */
#include "hud/kill_feed_item.h"

#include "platform/encoding/safe_text.h"

namespace brimhold {

std::string FeedLine(const KillFeedItem& item) {
  std::string line = "<color=#" + item.killerColorHex + ">" + PlayerText(item.killerName) + "</color> ";
  if (item.IncludeBrackets) line += "[";
  line += PlayerText(item.killMethod);
  if (item.IncludeBrackets) line += "]";
  line += " <color=#" + item.victimColorHex + ">" + PlayerText(item.victimName) + "</color>\n";
  return line;
}

}  // namespace brimhold
