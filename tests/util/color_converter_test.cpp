/*
 * Checks the conversion between colours and hex text in both directions, then the failure path,
 * where bad text gives opaque black and an error in the captured log.
 */
#include "util/color_converter.h"

#include <gtest/gtest.h>

#include "platform/context/client_context.h"
#include "platform/log/log.h"
#include "util/color_keys.h"

namespace brimhold {
namespace {

TEST(ColorConverter, HexRoundTripsTheSharedColours) {
  EXPECT_EQ(ColorConverter::ColorToHex(ColorKeys::Enemy), "E64A00");
  EXPECT_EQ(ColorConverter::ColorToHex(ColorKeys::Friendly), "3399FF");
  EXPECT_EQ(ColorConverter::HexToColor("e64a00"), ColorKeys::Enemy);
  EXPECT_EQ(ColorConverter::HexToColor("#3399ffAA"), ColorKeys::Friendly);  // first six only
}

TEST(ColorConverter, BadHexIsLoggedAndGivesOpaqueBlack) {
  ClientContext context("hex");
  ContextScope scope(context);
  LogCapture log;
  // The last four have the right length of six, so a length check alone would let them through. A
  // lenient number parser would also take the sign or the 0x prefix.
  const char* bad[] = {"", "#", "12345", "zz0000", "12 456", "-10000", "0x1234"};
  for (const char* hex : bad) {
    EXPECT_EQ(ColorConverter::HexToColor(hex), (Color32{0, 0, 0, 255})) << hex;
  }
  // Exactly one error for each bad text, seven in all.
  EXPECT_EQ(log.Count(LogLevel::Error), std::size(bad));
  EXPECT_TRUE(log.Contains("Invalid hex colour: \"12345\""));
}

}  // namespace
}  // namespace brimhold
