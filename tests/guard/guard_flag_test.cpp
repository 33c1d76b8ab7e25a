// Flag calls over a real server: a touch and a capture count only from a member whose body
// the stream puts at the flag and at its own base; the honest twins walk there first.

#include "guard/guard_fixture.h"
#include "rules/flag_rules.h"

namespace brimhold::testing {
namespace {

class GuardFlags : public GuardFixture {
protected:
  static constexpr std::int32_t RGFFlag = FlagRules::FirstViewId;

  void SetUp() override {
    GuardFixture::SetUp();
    InNewRoom("host", "ctf", OnMap("Urban"));
    evil_ = &HostileIn("ctf", "evil");
    thief_ = &HostileIn("ctf", "thief");
    carrier_ = &HostileIn("ctf", "carrier");
    watcher_ = &HostileIn("ctf", "watcher");
    for (RawPeer* peer : {evil_, thief_, carrier_}) Spawn(*peer, BodyView(*peer), SpawnPoint(SpawnOf(*peer)));
    ASSERT_TRUE(Until([&] { return watcher_->All<protocol::Instantiated>().size() == 3; }));
  }

  // The spawn points 20 m from the RGF base (thief) and from the Marines base (carrier).
  std::size_t SpawnOf(const RawPeer& peer) const { return &peer == thief_ ? 2 : &peer == carrier_ ? 3 : 0; }
  static Vec3 BaseOf(const char* side) { return Rules()->MapOf("Urban")->flagBases.at(side) + Vec3{0, 1, 0}; }

  // Runs from its spawn point to a place at 7 m/s, its stream telling.
  void RunTo(RawPeer& peer, Vec3 to) {
    const Vec3 from = SpawnPoint(SpawnOf(peer));
    const int steps = static_cast<int>(Vec3::Distance(from, to) / 0.7f) + 1;
    for (int i = 1; i <= steps; ++i) {
      Stream(peer, BodyView(peer), from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Tick(0.1);
    }
  }
  static void Call(RawPeer& peer, const char* method, ValueArray args = {}) {
    peer.Send(protocol::Rpc{RGFFlag, method, std::move(args), protocol::ReceiverGroup::All, false, false});
  }
  std::size_t CallsFrom(const RawPeer& peer) const {
    std::size_t count = 0;
    for (const protocol::RpcCalled& call : watcher_->All<protocol::RpcCalled>())
      count += call.sender == peer.All<protocol::JoinedRoom>().front().actor ? 1 : 0;
    return count;
  }

  RawPeer *evil_ = nullptr, *thief_ = nullptr, *carrier_ = nullptr, *watcher_ = nullptr;
};

TEST_F(GuardFlags, ATouchAndACaptureFromAnywhereAreRefused) {
  RunTo(*thief_, BaseOf("RGF"));
  RunTo(*carrier_, BaseOf("Marines"));
  const auto actor = [](const RawPeer& peer) {
    return ValueArray{Value(peer.All<protocol::JoinedRoom>().front().actor)};
  };
  Call(*evil_, FlagRules::PickupCall, actor(*evil_));
  Call(*evil_, FlagRules::CaptureCall);
  Call(*thief_, FlagRules::PickupCall, actor(*thief_));
  Call(*carrier_, FlagRules::CaptureCall);
  RefusalsOf(*evil_, protocol::OpCode::Rpc, 2);
  Pause();
  EXPECT_EQ(CallsFrom(*evil_), 0u);
  EXPECT_EQ(CallsFrom(*thief_), 1u);
  EXPECT_EQ(CallsFrom(*carrier_), 1u);
  EXPECT_EQ(evil_->Refusals(protocol::OpCode::Rpc).size(), 2u);
}

}  // namespace
}  // namespace brimhold::testing
