/*
 * Tests a nickname for length, encoding, control characters and blankness, in that order, and
 * returns the message for the first test that fails.
 */
#include "nickname_check.h"

#include <algorithm>

#include "platform/net/protocol/codes.h"
#include "platform/net/wire/utf8.h"

namespace brimhold {
namespace {

// C0 controls, DEL, and the C1 controls U+0080..U+009F (encoded C2 80..C2 9F).
bool HasControlCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    // In valid UTF-8 the byte after C2 is at least 80, so only the upper bound is tested;
    // NicknameProblem checks the encoding first.
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return true;
  }
  return false;
}

}  // namespace

std::string NicknameProblem(std::string_view nickname) {
  if (nickname.size() > protocol::kMaxShortText)
    return "the nickname is " + std::to_string(nickname.size()) + " bytes long; at most " +
           std::to_string(protocol::kMaxShortText) + " are allowed";
  if (wire::FindInvalidUtf8(nickname) != std::string_view::npos) return "the nickname is not valid UTF-8 text";
  if (HasControlCharacter(nickname)) return "the nickname contains a control character";
  // all_of is true for an empty range, so an empty nickname counts as blank.
  if (std::all_of(nickname.begin(), nickname.end(), [](char c) { return c == ' '; })) return "the nickname is blank";
  return {};
}

}  // namespace brimhold
