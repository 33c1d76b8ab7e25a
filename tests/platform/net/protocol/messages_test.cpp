/*
 * Checks the message codec in both directions: a typed message is encoded to bytes that lead with
 * its op code, then decoded into a message of the expected type. Decoding reports failure by
 * returning false, with an optional error text, and the refusal tests feed it cut, mismatched,
 * overlong and malformed input. The last test covers the helpers that read an op code from raw
 * bytes and turn wire values into names.
 */
#include "platform/net/protocol/messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brimhold::protocol {
namespace {

// Shared by the round trip and truncation tests. It fills strings, lists, a property table and two
// members that differ in their last flag, so both tests pass through many kinds of field.
JoinedRoom SampleJoinedRoom() {
  JoinedRoom m;
  m.name = "alpha";
  m.actor = 3;
  m.rejoinToken = "0123456789abcdef";
  m.created = true;
  m.masterActor = 1;
  m.options.maxPlayers = 20;
  m.options.lobbyKeys = {"GameMode", "LevelName"};
  m.options.properties.Set("GameMode", std::int32_t{2});
  m.options.playerTtlMs = 5000;
  m.options.memberKeys = {"flagpos"};
  m.members.push_back({1, "ann", "ann", {}, true});
  m.members.push_back({3, "bob", "bob", {}, false});
  return m;
}

TEST(NetProtocol, MessagesRoundTrip) {
  const JoinedRoom joined = SampleJoinedRoom();
  JoinedRoom back;
  ASSERT_TRUE(DecodeMessage(EncodeMessage(joined), back));
  EXPECT_EQ(back.name, "alpha");
  EXPECT_EQ(back.members.size(), 2u);
  EXPECT_FALSE(back.members[1].active);
  EXPECT_EQ(back.options.lobbyKeys, joined.options.lobbyKeys);
  EXPECT_EQ(back.options.properties, joined.options.properties);
  EXPECT_EQ(back.options.memberKeys, joined.options.memberKeys);

  Instantiate inst{1001, "rgf", {1, 2, 3}, {0, 0, 0, 1}, 0, {std::int32_t{100}, std::uint8_t{2}}};
  Instantiate instBack;
  ASSERT_TRUE(DecodeMessage(EncodeMessage(inst), instBack));
  EXPECT_EQ(instBack.position, inst.position);
  EXPECT_EQ(instBack.data, inst.data);

  // The server writes the stream entries it keeps encoded; a client reads them as entries.
  const StreamEntry entry{2001, {Vec3{1, 2, 3}, std::uint8_t{4}}};
  wire::Writer entryBytes;
  FieldWriter fields(entryBytes);
  // Visit is not callable on a const object, hence the cast; entry is itself const, so this relies
  // on the writer leaving its fields unchanged.
  const_cast<StreamEntry&>(entry).Visit(fields);
  // The same bytes go in twice, so the decoder must find where the first entry ends before it can
  // read the second, which is the one checked below.
  const EncodedStreamBatch sent{77, 5, {{entryBytes.Bytes()}, {entryBytes.Bytes()}}};
  StreamBatch batch;
  ASSERT_TRUE(DecodeMessage(EncodeMessage(sent), batch));
  EXPECT_EQ(batch.serverTime, 77u);
  EXPECT_EQ(batch.seq, 5u);
  ASSERT_EQ(batch.entries.size(), 2u);
  EXPECT_EQ(batch.entries[1].viewId, 2001);
  EXPECT_EQ(batch.entries[1].Values(), entry.values);

  JoinOrCreateRoom either{{}, "fallback", joined.options};
  // GameMode is 1 here but 2 in the properties of the options, so the check on expected would fail
  // if the two tables were mixed up.
  either.expected.Set("GameMode", std::int32_t{1});
  JoinOrCreateRoom eitherBack;
  ASSERT_TRUE(DecodeMessage(EncodeMessage(either), eitherBack));
  EXPECT_EQ(eitherBack.name, "fallback");
  EXPECT_EQ(eitherBack.expected, either.expected);
  EXPECT_EQ(eitherBack.options.memberKeys, either.options.memberKeys);
}

TEST(NetProtocol, EveryTruncationIsRefused) {
  const auto bytes = EncodeMessage(SampleJoinedRoom());
  // Runs from no bytes to one short of the full message. The message and error are new on each
  // pass, so nothing left from an earlier size can satisfy the checks.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    JoinedRoom m;
    std::string error;
    EXPECT_FALSE(DecodeMessage(std::span(bytes.data(), size), m, &error)) << size;
    EXPECT_FALSE(error.empty());
  }
}

TEST(NetProtocol, RefusesWrongOpTrailingBytesAndBadFields) {
  auto bytes = EncodeMessage(JoinRoom{"x"});
  CreateRoom other;
  EXPECT_FALSE(DecodeMessage(bytes, other));
  // The bytes were a valid JoinRoom until this extra zero, so only the leftover byte can cause the
  // refusal.
  bytes.push_back(0);
  JoinRoom join;
  EXPECT_FALSE(DecodeMessage(bytes, join));

  LeaveRoom leave;
  EXPECT_FALSE(DecodeMessage(std::vector<std::uint8_t>{static_cast<std::uint8_t>(OpCode::LeaveRoom), 2}, leave));

  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    Instantiate inst{1001, "rgf", {bad, 0, 0}, {0, 0, 0, 1}, 0, {}};
    Instantiate back;
    std::string error;
    // The encoder writes the bad float as it is; the finite check belongs to decoding, where data
    // from a peer arrives.
    EXPECT_FALSE(DecodeMessage(EncodeMessage(inst), back, &error));
    EXPECT_NE(error.find("non-finite"), std::string::npos);
  }

  // A list count larger than the rest of the message.
  std::vector<std::uint8_t> lying = {static_cast<std::uint8_t>(OpCode::FindFriends), 0xFF, 0x0F};
  FindFriends friends;
  EXPECT_FALSE(DecodeMessage(lying, friends));
}

TEST(NetProtocol, PeekAndNames) {
  EXPECT_FALSE(PeekOpCode({}).has_value());
  EXPECT_EQ(*PeekOpCode(EncodeMessage(Ping{5})), OpCode::Ping);
  EXPECT_EQ(ToString(OpCode::StreamBatch), "StreamBatch");
  EXPECT_EQ(ToString(OpCode::Hello), "Hello");
  EXPECT_EQ(ToString(OpCode::Redirect), "Redirect");
  EXPECT_EQ(ToString(static_cast<OpCode>(0)), "Unknown");
  EXPECT_EQ(ToString(static_cast<OpCode>(40)), "Unknown");  // between the two runs
  EXPECT_EQ(ToString(static_cast<OpCode>(200)), "Unknown");
  // These overloads give C strings, which EXPECT_EQ would compare by address rather than by their
  // characters.
  EXPECT_STREQ(ToString(DisconnectCause::DisconnectByServerLogic), "DisconnectByServerLogic");
  // A number from the wire without a cause of its own becomes the unknown server reason.
  EXPECT_EQ(DisconnectCauseFromWire(250), DisconnectCause::DisconnectByServerReasonUnknown);
  EXPECT_STREQ(ToString(ErrorCode::GameFull), "GameFull");
}

}  // namespace
}  // namespace brimhold::protocol
