#include "platform/net/stream_receiver.h"

#include <gtest/gtest.h>

#include "platform/net/protocol/stream_delta.h"

namespace brimhold {
namespace {

using namespace protocol;

StreamLanes At(float t, float x) {
  PlayerStreamRecord item;
  item.movement = {PlayerStreamMovement::kHasPosition, t, {x, 0, 0}};
  StreamValueCollector values;
  item.Visit(values);
  return *QuantiseStreamRecord(values.values);
}

StreamEntry Whole(std::int32_t view, const StreamLanes& lanes) {
  StreamEntry e{view, {}, StreamForm::Whole, lanes};
  return e;
}
StreamEntry Delta(std::int32_t view, int age, const StreamLanes& base, const StreamLanes& now) {
  StreamEntry e{view, {}, StreamForm::Delta, StreamDelta(base, now), static_cast<std::uint8_t>(age)};
  return e;
}

struct Ack {
  std::uint32_t newest = 0, before = 0;
  bool news = false;
  bool operator==(const Ack&) const = default;
};
Ack TakeAck(StreamReceiver& r) {
  Ack a;
  a.news = r.TakeAck(a.newest, a.before);
  return a;
}

// A delta resolves against the entry of its view that came the given number of batches
// back, and becomes a base in turn; two entries of a view in one batch leave the later.
TEST(StreamReceiver, DeltasResolveAgainstTheBatchTheyName) {
  StreamReceiver r;
  StreamEntry first = Whole(1001, At(1, 1)), other = Whole(2001, At(1, 9));
  ASSERT_TRUE(r.Resolve(4, first));
  ASSERT_TRUE(r.Resolve(4, other));
  r.Received(4);
  StreamEntry second = Delta(1001, 3, At(1, 1), At(2, 2));
  ASSERT_TRUE(r.Resolve(7, second));
  EXPECT_EQ(second.form, StreamForm::Whole);
  EXPECT_EQ(second.lanes, At(2, 2));
  EXPECT_EQ(second.Values(), StreamRecordValues(At(2, 2)));
  StreamEntry later = Whole(1001, At(3, 3));
  ASSERT_TRUE(r.Resolve(7, later));  // the same batch: it replaces second as what 7 holds
  StreamEntry third = Delta(1001, 1, At(3, 3), At(4, 4));
  ASSERT_TRUE(r.Resolve(8, third));
  EXPECT_EQ(third.lanes, At(4, 4));
  StreamEntry tagged{3001, {Value(std::int32_t{5})}};
  EXPECT_TRUE(r.Resolve(8, tagged));
  EXPECT_EQ(tagged.Values(), ValueArray{Value(std::int32_t{5})});
}

// A delta whose base is gone (another view's, a batch never seen, one forgotten with its
// room) is refused, and the next acknowledgement asks for whole entries.
TEST(StreamReceiver, ALostBaseAsksForWholeEntries) {
  StreamReceiver r;
  StreamEntry first = Whole(1001, At(1, 1));
  ASSERT_TRUE(r.Resolve(1, first));
  r.Received(1);
  for (StreamEntry e :
       {Delta(1001, 2, At(1, 1), At(2, 2)), Delta(2001, 1, At(1, 1), At(2, 2)), Delta(1001, 200, At(1, 1), At(2, 2))}) {
    EXPECT_FALSE(r.Resolve(2, e));
    EXPECT_EQ(TakeAck(r), (Ack{0, 0, true}));
  }
  EXPECT_EQ(TakeAck(r), (Ack{1, 0, true}));  // then the usual acknowledgement again
  r.ForgetViews();
  StreamEntry gone = Delta(1001, 1, At(1, 1), At(2, 2));
  EXPECT_FALSE(r.Resolve(2, gone));
}

// The acknowledgement names the newest batch and, bit by bit, the 32 before it; it says the
// same again until a batch arrives.
TEST(StreamReceiver, AcknowledgementsCoverTheLast33Batches) {
  StreamReceiver r;
  EXPECT_EQ(TakeAck(r), (Ack{0, 0, false}));
  r.Received(5);
  r.Received(7);
  r.Received(6);  // late, still counted
  EXPECT_EQ(TakeAck(r), (Ack{7, 0b11, true}));
  EXPECT_EQ(TakeAck(r), (Ack{7, 0b11, false}));
  r.Received(39);
  EXPECT_EQ(TakeAck(r), (Ack{39, 1u << 31, true}));
  r.Received(100);
  EXPECT_EQ(TakeAck(r), (Ack{100, 0, true}));
  r.Reset();
  EXPECT_EQ(TakeAck(r), (Ack{0, 0, false}));
  r.Received(1);
  EXPECT_EQ(TakeAck(r), (Ack{1, 0, true}));
}

}  // namespace
}  // namespace brimhold
