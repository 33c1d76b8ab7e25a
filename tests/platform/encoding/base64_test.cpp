/*
 * Checks Base64 encoding and strict decoding. Known texts and a run of all byte values must
 * survive a round trip, and malformed text must be refused with a reason that names the problem.
 */
#include "platform/encoding/base64.h"

#include <gtest/gtest.h>

namespace brimhold {
namespace {

std::string AsText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(Base64, KnownVectorsRoundTrip) {
  // The test vectors of RFC 4648, section 10.
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(EncodeBase64(plain), encoded);
    const auto decoded = DecodeBase64(encoded);
    ASSERT_TRUE(decoded) << encoded;
    EXPECT_EQ(AsText(*decoded), plain);
  }
  const std::vector<std::uint8_t> everyByte = [] {
    std::vector<std::uint8_t> bytes;
    // Counting down from 255 puts the high bytes first, so the opening characters include the
    // slash. The bytes ff fe fd become \"//79\" and fc fb fa become \"/Pv6\".
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));
    return bytes;
  }();
  const std::string encoded = EncodeBase64(everyByte);
  EXPECT_EQ(encoded.substr(0, 8), "//79/Pv6");
  EXPECT_EQ(DecodeBase64(encoded), everyByte);
}

// The length is checked before the characters: a trailing newline makes five characters and is
// reported as a bad length. Positions in the reasons count from 0. The text with a zero byte is
// built with an explicit length, as it would otherwise end there.
TEST(Base64, BadInputIsRefusedWithAReason) {
  struct Case {
    std::string text, reasonContains;
  } cases[] = {
      {"Zg", "not a multiple of 4"},
      {"Zm9vY", "not a multiple of 4"},
      {"Zg=", "not a multiple of 4"},
      {"Z===", "bad padding"},
      {"====", "bad padding"},
      {"Zg=a", "bad padding"},
      {"Z=g=", "bad padding"},
      {"Zh==", "bad padding"},  // bits set after the last byte
      {"Zm9=", "bad padding"},
      {"Zm 9", "bad character 0x20 at 2"},
      {"Zm9v\n", "not a multiple of 4"},
      {"Zm-v", "bad character 0x2d at 2"},
      {"Zm_v", "bad character"},
      {std::string("Zm\0v", 4), "bad character 0x00 at 2"},
      {"Zm\xc3\xa9", "bad character 0xc3 at 2"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeBase64(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.reasonContains), std::string::npos) << c.text << ": " << error;
    // The reason is optional, and leaving it out must not change the refusal.
    EXPECT_FALSE(DecodeBase64(c.text));
  }
}

}  // namespace
}  // namespace brimhold
