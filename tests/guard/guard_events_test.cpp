#include <cmath>
#include <limits>

#include "guard/guard_fixture.h"
#include "match/property_keys.h"

namespace brimhold::testing {
namespace {

class GuardEvents : public GuardFixture {
protected:
  void SetUp() override {
    GuardFixture::SetUp();
    victim_ = &InNewRoom("victim", "arena");
    friend_ = &InRoom("friend", "arena");
    evil_ = &HostileIn("arena", "evil");
    evilActor_ = evil_->All<protocol::JoinedRoom>().front().actor;
    victimActor_ = victim_->net->LocalActorNumber();
    Settle();
  }

  // Sends a forged damage event and waits for the server's answer to it.
  void Forge(protocol::RaiseEvent event) {
    const std::size_t before = evil_->Refusals(protocol::OpCode::RaiseEvent).size();
    evil_->Send(event);
    RefusalsOf(*evil_, protocol::OpCode::RaiseEvent, before + 1);
  }

  TestClient* victim_ = nullptr;
  TestClient* friend_ = nullptr;
  RawPeer* evil_ = nullptr;
  std::int32_t evilActor_ = 0;
  std::int32_t victimActor_ = 0;
};

TEST_F(GuardEvents, ImpossibleDamageIsRefusedAndNeverReachesTheVictim) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::int32_t friendActor = friend_->net->LocalActorNumber();
  const struct {
    const char* what;
    protocol::RaiseEvent event;
  } cases[] = {
      {"oversized", Damage(DamagePayload(1000, Rifle), {victimActor_})},
      {"negative", Damage(DamagePayload(-30, Rifle), {victimActor_})},
      {"not a number", Damage(DamagePayload(nan, Rifle), {victimActor_})},
      {"two targets", Damage(DamagePayload(10, Rifle), {victimActor_, friendActor})},
      {"to itself", Damage(DamagePayload(10, Rifle), {evilActor_})},
      {"to no member", Damage(DamagePayload(10, Rifle), {999})},
      {"unknown weapon", Damage(DamagePayload(10, 4242), {victimActor_})},
      {"wrong shape", Damage(Value(ValueArray{Value(10.0f)}), {victimActor_})},
      {"to everyone", {EventCodes::Damage, DamagePayload(10, Rifle), protocol::ReceiverGroup::Others, {}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Forge(c.event);
  }
  Pause();
  EXPECT_TRUE(EventsOf(*victim_, EventCodes::Damage).empty());
  EXPECT_TRUE(EventsOf(*friend_, EventCodes::Damage).empty());
  EXPECT_FALSE(evil_->Disconnected()) << "below the strike limit";
}

TEST_F(GuardEvents, HonestHitsPassIncludingPelletsHeadshotsAndBlasts) {
  TestClient& shooter = *friend_;
  SendDamage(shooter, victimActor_, 23 * 1.15f, Rifle);
  SendDamage(shooter, victimActor_, 23 * 2 * 1.15f, Rifle, true);  // a headshot with the best rounds
  for (int pellet = 0; pellet < 7; ++pellet) SendDamage(shooter, victimActor_, 11, Shotgun);
  SendDamage(shooter, victimActor_, 120, Launcher);
  EXPECT_TRUE(Until([&] { return EventsOf(*victim_, EventCodes::Damage).size() == 10; }));
  Pause();
  EXPECT_EQ(EventsOf(*victim_, EventCodes::Damage).size(), 10u);
  EXPECT_TRUE(shooter.recorder.lastFailure == ErrorCode::Ok);
}

TEST_F(GuardEvents, HitsFasterThanTheWeaponFiresAreRefused) {
  // A sniper rifle fires every 1.7 s: a burst of ten at once cannot all be real.
  for (int i = 0; i < 10; ++i) evil_->Send(Damage(DamagePayload(100, Sniper), {victimActor_}));
  RefusalsOf(*evil_, protocol::OpCode::RaiseEvent, 5);
  Pause();
  const std::size_t relayed = EventsOf(*victim_, EventCodes::Damage).size();
  EXPECT_GE(relayed, 1u);
  EXPECT_LE(relayed, 3u);
}

TEST_F(GuardEvents, AKillNamingSomeoneWhoNeverHitTheVictimCreditsTheVictim) {
  const std::int32_t friendActor = friend_->net->LocalActorNumber();
  evil_->Send(protocol::RaiseEvent{EventCodes::Kill, KillPayload(friendActor), protocol::ReceiverGroup::All, {}, {}});
  ASSERT_TRUE(Until([&] { return !EventsOf(*victim_, EventCodes::Kill).empty(); }));
  const ReceivedEvent kill = EventsOf(*victim_, EventCodes::Kill).front();
  EXPECT_EQ(kill.sender, evilActor_);
  EXPECT_EQ(*kill.payload.As<ValueArray>()->front().As<std::int32_t>(), evilActor_) << "credited to nobody else";
}

TEST_F(GuardEvents, AKillByTheMemberWhoHurtTheVictimStands) {
  const std::int32_t friendActor = friend_->net->LocalActorNumber();
  SendDamage(*friend_, evilActor_, 23, Rifle);
  ASSERT_TRUE(Until([&] { return !evil_->All<protocol::EventRaised>().empty(); }));
  evil_->Send(protocol::RaiseEvent{EventCodes::Kill, KillPayload(friendActor), protocol::ReceiverGroup::All, {}, {}});
  ASSERT_TRUE(Until([&] { return !EventsOf(*victim_, EventCodes::Kill).empty(); }));
  EXPECT_EQ(*EventsOf(*victim_, EventCodes::Kill).front().payload.As<ValueArray>()->front().As<std::int32_t>(),
            friendActor);
}

TEST_F(GuardEvents, ARepeatOffenderIsDisconnectedAndTheRoomPlaysOn) {
  for (std::uint32_t i = 0; i < StrikeLimit; ++i) evil_->Send(Damage(DamagePayload(5000, Rifle), {victimActor_}));
  ASSERT_TRUE(Until([&] { return evil_->Disconnected(); }));
  EXPECT_EQ(evil_->Cause(), protocol::DisconnectCause::GameRulesBroken);
  ExpectTalking(*victim_, *friend_);
}

TEST_F(GuardEvents, APlayerBodyIsPlacedOnlyAtASpawnPointOfTheRoomsMap) {
  victim_->With([](NetworkService& n) {
    PropertyTable map;
    map.Set(std::string(PropertyKeys::SceneNameKey), Value("Urban"));
    return n.SetRoomProperties(map);
  });
  Settle();
  const Vec3 spawn = Rules()->MapOf("Urban")->spawnPoints.front();
  const std::int32_t far = evilActor_ * protocol::kViewsPerActor + 1, near = far + 1;
  const std::string body(PropertyKeys::RGFCustomObjectKey);
  evil_->Send(protocol::Instantiate{far, body, spawn + Vec3{40, 1, 0}, Quat::Identity(), 0, {}});
  evil_->Send(protocol::Instantiate{near, body, spawn + Vec3{0, 1, 0}, Quat::Identity(), 0, {}});
  ASSERT_TRUE(Until([&] { return !victim_->recorder.instantiated.empty(); }));
  Pause();
  EXPECT_EQ(victim_->recorder.instantiated, std::vector<std::int32_t>{near});
  EXPECT_EQ(RefusalsOf(*evil_, protocol::OpCode::Instantiate).size(), 1u);
}

class GuardReporting : public GuardFixture {
protected:
  void SetUp() override { StartGuarded(server::GuardMode::Report); }
};

TEST_F(GuardReporting, FindingsAreOnlyCountedAndEverythingIsRelayed) {
  TestClient& victim = InNewRoom("victim", "arena");
  RawPeer& evil = HostileIn("arena", "evil");
  Settle();
  for (std::uint32_t i = 0; i < StrikeLimit + 2; ++i)
    evil.Send(Damage(DamagePayload(5000, Rifle), {victim.net->LocalActorNumber()}));
  EXPECT_TRUE(Until([&] { return EventsOf(victim, EventCodes::Damage).size() == StrikeLimit + 2; }));
  EXPECT_FALSE(evil.Disconnected());
}

}  // namespace
}  // namespace brimhold::testing
