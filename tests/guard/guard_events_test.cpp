/*
 * Sends forged and honest events into a guarded room and checks which of them the server relays.
 * Raw peers send protocol messages directly, so they can claim things a game client would not,
 * while the test clients record what reaches ordinary members. Before its hits can pass, a peer
 * needs a body in the room and a stream that names the weapon it holds; SetUp arranges both for
 * evil_ and shooter_. Refusals return to the sender and add up to a disconnect, so tests wait for
 * those answers and then pause before checking that nothing got through.
 */
#include <cmath>
#include <limits>

#include "guard/guard_fixture.h"
#include "match/property_keys.h"
#include "platform/net/value_record.h"
#include "rules/event_payloads.h"

namespace brimhold::testing {
namespace {

// Two ordinary clients and two raw peers share one room. evil_ stands at spawn point 2 and
// shooter_ at 3, and both start with the rifle.
class GuardEvents : public GuardFixture {
protected:
  void SetUp() override {
    GuardFixture::SetUp();
    victim_ = &InNewRoom("victim", "arena", OnMap("Urban"));
    friend_ = &InRoom("friend", "arena");
    evil_ = &HostileIn("arena", "evil");
    shooter_ = &HostileIn("arena", "shooter");
    // A raw peer has no client object to ask for its number, so it is read from the server's
    // answer to the join.
    evilActor_ = evil_->All<protocol::JoinedRoom>().front().actor;
    victimActor_ = victim_->net->LocalActorNumber();
    Spawn(*evil_, BodyView(*evil_), SpawnPoint(2));
    Spawn(*shooter_, BodyView(*shooter_), SpawnPoint(3));
    Settle();
    Hold(*evil_, Rifle);
    Hold(*shooter_, Rifle);
  }

  // A body's stream says it holds the weapon, where it spawned.
  void Hold(RawPeer& peer, std::int32_t weapon) {
    // The place is chosen by comparing addresses: a peer other than evil_ is taken to stand at
    // point 3, so a body elsewhere must call Stream itself.
    Stream(peer, BodyView(peer), SpawnPoint(&peer == evil_ ? 2 : 3), weapon);
    // Lets the stream arrive before a hit claims the weapon.
    Pause(5);
  }
  // Damage as the game sends it, from where the body stands.
  void Shoot(RawPeer& peer, std::int32_t victim, float amount, std::int32_t weapon, bool headshot = false) {
    // The start must match where the body stands, as a hit that begins far from its shooter is
    // refused.
    const Vec3 from = SpawnPoint(&peer == evil_ ? 2 : 3);
    peer.Send(Damage(Value(RecordValues(DamageEvent{amount, weapon, from, headshot})), {victim}));
  }

  // Sends a forged damage event and waits for the server's answer to it.
  void Forge(protocol::RaiseEvent event) {
    // Counted before sending, so that the wait is for one more refusal and an older one cannot
    // satisfy it.
    const std::size_t before = evil_->Refusals(protocol::OpCode::RaiseEvent).size();
    evil_->Send(event);
    RefusalsOf(*evil_, protocol::OpCode::RaiseEvent, before + 1);
  }

  TestClient* victim_ = nullptr;
  TestClient* friend_ = nullptr;
  RawPeer* evil_ = nullptr;
  RawPeer* shooter_ = nullptr;
  std::int32_t evilActor_ = 0;
  std::int32_t victimActor_ = 0;
};

TEST_F(GuardEvents, ImpossibleDamageIsRefusedAndNeverReachesTheVictim) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::int32_t friendActor = friend_->net->LocalActorNumber();
  // Each row is named after the one thing that is wrong with it.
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
  // The refusals have reached the sender by now; the pause gives an event relayed by mistake time
  // to reach the clients too.
  Pause();
  EXPECT_TRUE(EventsOf(*victim_, EventCodes::Damage).empty());
  EXPECT_TRUE(EventsOf(*friend_, EventCodes::Damage).empty());
  // The nine rows cost nine refusals, so StrikeLimit must lie above nine, and adding rows can
  // cross it.
  EXPECT_FALSE(evil_->Disconnected()) << "below the strike limit";
}

TEST_F(GuardEvents, HonestHitsPassIncludingPelletsHeadshotsAndBlasts) {
  // 23 * 1.15 is 26.45 for the body; the head doubles that to 52.9 in the next hit.
  Shoot(*shooter_, victimActor_, 23 * 1.15f, Rifle);
  Shoot(*shooter_, victimActor_, 23 * 2 * 1.15f, Rifle, true);  // a headshot with the best rounds
  Hold(*shooter_, Shotgun);
  // The seven pellets of one shot arrive as seven events at once, and this must not count as
  // firing too fast.
  for (int pellet = 0; pellet < 7; ++pellet) Shoot(*shooter_, victimActor_, 11, Shotgun);
  Hold(*shooter_, Launcher);
  Shoot(*shooter_, victimActor_, 120, Launcher);
  // Two rifle hits, seven pellets and one blast make ten. The check is repeated after a pause to
  // catch an extra one.
  EXPECT_TRUE(Until([&] { return EventsOf(*victim_, EventCodes::Damage).size() == 10; }));
  Pause();
  EXPECT_EQ(EventsOf(*victim_, EventCodes::Damage).size(), 10u);
  EXPECT_TRUE(shooter_->All<protocol::OpFailed>().empty());
}

TEST_F(GuardEvents, HitsFasterThanTheWeaponFiresAreRefused) {
  // A sniper rifle fires every 1.7 s: a burst of ten at once cannot all be real.
  Hold(*evil_, Sniper);
  for (int i = 0; i < 10; ++i) Shoot(*evil_, victimActor_, 100, Sniper);
  RefusalsOf(*evil_, protocol::OpCode::RaiseEvent, 5);
  Pause();
  const std::size_t relayed = EventsOf(*victim_, EventCodes::Damage).size();
  // A range leaves the server some slack in timing; none at all would mean that even the first,
  // possible shot was lost.
  EXPECT_GE(relayed, 1u);
  EXPECT_LE(relayed, 3u);
}

TEST_F(GuardEvents, AKillNamingSomeoneWhoNeverHitTheVictimCreditsTheVictim) {
  const std::int32_t friendActor = friend_->net->LocalActorNumber();
  // The sender of a kill event is the one who died: evil_ reports its own death and names the
  // friend, who never hurt it, as the killer.
  evil_->Send(protocol::RaiseEvent{EventCodes::Kill, KillPayload(friendActor), protocol::ReceiverGroup::All, {}, {}});
  ASSERT_TRUE(Until([&] { return !EventsOf(*victim_, EventCodes::Kill).empty(); }));
  const ReceivedEvent kill = EventsOf(*victim_, EventCodes::Kill).front();
  EXPECT_EQ(kill.sender, evilActor_);
  // The first value of the payload is the credited killer, and it arrives as evil_'s own number
  // instead of the friend's.
  EXPECT_EQ(*kill.payload.As<ValueArray>()->front().As<std::int32_t>(), evilActor_) << "credited to nobody else";
}

TEST_F(GuardEvents, AKillByTheMemberWhoHurtTheVictimStands) {
  const std::int32_t shooterActor = shooter_->All<protocol::JoinedRoom>().front().actor;
  Shoot(*shooter_, evilActor_, 23, Rifle);
  // The hit has to arrive before the death is reported, because the credit rests on it.
  ASSERT_TRUE(Until([&] { return !evil_->All<protocol::EventRaised>().empty(); }));
  evil_->Send(protocol::RaiseEvent{EventCodes::Kill, KillPayload(shooterActor), protocol::ReceiverGroup::All, {}, {}});
  ASSERT_TRUE(Until([&] { return !EventsOf(*victim_, EventCodes::Kill).empty(); }));
  EXPECT_EQ(*EventsOf(*victim_, EventCodes::Kill).front().payload.As<ValueArray>()->front().As<std::int32_t>(),
            shooterActor);
}

TEST_F(GuardEvents, ARepeatOffenderIsDisconnectedAndTheRoomPlaysOn) {
  // Each of these hits is far too strong and counts as a strike, so StrikeLimit of them bring the
  // disconnect.
  for (std::uint32_t i = 0; i < StrikeLimit; ++i) evil_->Send(Damage(DamagePayload(5000, Rifle), {victimActor_}));
  ASSERT_TRUE(Until([&] { return evil_->Disconnected(); }));
  EXPECT_EQ(evil_->Cause(), protocol::DisconnectCause::GameRulesBroken);
  ExpectTalking(*victim_, *friend_);
}

TEST_F(GuardEvents, APlayerBodyIsPlacedOnlyAtASpawnPointOfTheRoomsMap) {
  const Vec3 spawn = Rules()->MapOf("Urban")->spawnPoints.front();
  // View ids are grouped by actor, and both lie in evil_'s own range, so the ids give no reason to
  // refuse and the place alone decides.
  const std::int32_t far = evilActor_ * protocol::kViewsPerActor + 2, near = far + 1;
  const std::string body(PropertyKeys::RGFCustomObjectKey);
  // 40 away from the spawn point is refused, while the second body, 1 above the point, is
  // accepted.
  evil_->Send(protocol::Instantiate{far, body, spawn + Vec3{40, 1, 0}, Quat::Identity(), 0, {}});
  evil_->Send(protocol::Instantiate{near, body, spawn + Vec3{0, 1, 0}, Quat::Identity(), 0, {}});
  // Three are expected: the two bodies from SetUp and the near one.
  ASSERT_TRUE(Until([&] { return victim_->recorder.instantiated.size() == 3; }));
  Pause();
  EXPECT_EQ(victim_->recorder.instantiated.back(), near);
  EXPECT_EQ(RefusalsOf(*evil_, protocol::OpCode::Instantiate).size(), 1u);
}

TEST_F(GuardEvents, AMemberWithoutABodyOrAWeaponDealsNothing) {
  // This peer joins but never spawns a body, so even a modest rifle hit from it must be refused.
  RawPeer& ghost = HostileIn("arena", "ghost");
  Settle(5);
  ghost.Send(Damage(DamagePayload(20, Rifle), {victimActor_}));
  // The claim names no weapon, although the stream of evil_ still shows the rifle.
  Shoot(*evil_, victimActor_, 20, -1);
  // An honest hit for comparison: it must be the single one that arrives, which shows that the
  // guard does not simply refuse everything.
  Shoot(*shooter_, victimActor_, 20, Rifle);
  RefusalsOf(ghost, protocol::OpCode::RaiseEvent);
  RefusalsOf(*evil_, protocol::OpCode::RaiseEvent);
  Pause();
  ASSERT_EQ(EventsOf(*victim_, EventCodes::Damage).size(), 1u);
  EXPECT_EQ(EventsOf(*victim_, EventCodes::Damage).front().sender, shooter_->All<protocol::JoinedRoom>().front().actor);
}

TEST_F(GuardEvents, TheClaimedWeaponMustBeTheOneTheStreamHolds) {
  constexpr std::int32_t Pistol = 8, Rocket = 25;
  Hold(*evil_, Pistol);
  Hold(*shooter_, Rocket);
  Shoot(*evil_, victimActor_, 150, Rocket);                                       // a rocket while holding a pistol
  for (std::int32_t id = 1; id <= 25; ++id) Shoot(*evil_, victimActor_, 70, id);  // cycling ids
  Shoot(*shooter_, victimActor_, 150, Rocket);
  // One rocket and 25 cycled ids make 26 hits. At most two may pass, so at least 24 refusals must
  // come.
  RefusalsOf(*evil_, protocol::OpCode::RaiseEvent, 24);
  Pause();
  std::size_t fromEvil = 0;
  for (const ReceivedEvent& e : EventsOf(*victim_, EventCodes::Damage)) fromEvil += e.sender == evilActor_ ? 1 : 0;
  EXPECT_LE(fromEvil, 2u) << "the pistol, and the rifle it held a moment ago";
  // The one more is the rocket of shooter_, whose stream does hold that weapon.
  EXPECT_EQ(EventsOf(*victim_, EventCodes::Damage).size(), fromEvil + 1);
}

TEST_F(GuardEvents, TheFireRateBudgetBelongsToTheShooterNotToEachWeapon) {
  constexpr std::int32_t Revolver = 1;
  Hold(*evil_, Sniper);
  for (int i = 0; i < 2; ++i) Shoot(*evil_, victimActor_, 100, Sniper);
  Hold(*evil_, Revolver);
  for (int i = 0; i < 5; ++i) Shoot(*evil_, victimActor_, 50, Revolver);
  // The honest one fires its sniper rifle twice, the rate it fires at.
  Hold(*shooter_, Sniper);
  Shoot(*shooter_, victimActor_, 100, Sniper);
  // 90 ticks of 0.02 s are 1.8 s, just over the 1.7 s a sniper rifle needs between shots.
  for (int i = 0; i < 90; ++i) Tick(0.02);
  Shoot(*shooter_, victimActor_, 100, Sniper);
  // evil_ sends 2 + 5 = 7 hits and at most 4 may pass, so at least 3 are refused. A separate
  // budget for each weapon would let a change of weapon start afresh.
  RefusalsOf(*evil_, protocol::OpCode::RaiseEvent, 3);
  Pause();
  std::size_t fromEvil = 0;
  for (const ReceivedEvent& e : EventsOf(*victim_, EventCodes::Damage)) fromEvil += e.sender == evilActor_ ? 1 : 0;
  EXPECT_LE(fromEvil, 4u);
  EXPECT_EQ(EventsOf(*victim_, EventCodes::Damage).size(), fromEvil + 2);
  EXPECT_TRUE(shooter_->All<protocol::OpFailed>().empty());
}

TEST_F(GuardEvents, TheHeadMultiplierComesOnlyWithAHeadshot) {
  // 50 lies above the 26.45 of a body hit with the best rounds and below the 52.9 of a headshot,
  // so the headshot flag alone decides between these two hits.
  Shoot(*evil_, victimActor_, 50, Rifle);
  Shoot(*shooter_, victimActor_, 50, Rifle, true);
  RefusalsOf(*evil_, protocol::OpCode::RaiseEvent);
  Pause();
  ASSERT_EQ(EventsOf(*victim_, EventCodes::Damage).size(), 1u);
  EXPECT_NE(EventsOf(*victim_, EventCodes::Damage).front().sender, evilActor_);
}

TEST_F(GuardEvents, AHitStartsNearTheShooterAndReachesNoFurtherThanTheWeapon) {
  RawPeer& target = HostileIn("arena", "target");
  Spawn(target, BodyView(target), SpawnPoint(1));
  // Streamed directly, since Hold would report this body at point 3.
  Stream(target, BodyView(target), SpawnPoint(1));
  Settle(5);
  const std::int32_t targetActor = target.All<protocol::JoinedRoom>().front().actor;
  ASSERT_GT(Vec3::Distance(SpawnPoint(1), SpawnPoint(2)), 60) << "beyond a shotgun's reach";
  const Vec3 far = SpawnPoint(2) + Vec3{5000, 0, 0};
  evil_->Send(Damage(Value(RecordValues(DamageEvent{20, Rifle, far, false})), {victimActor_}));  // from 5 km
  Hold(*evil_, Shotgun);
  // The weapon is held and 11 is a normal pellet, so the distance is what gets this hit refused.
  Shoot(*evil_, targetActor, 11, Shotgun);
  Hold(*shooter_, Sniper);
  // The same target is within a sniper rifle's reach, so this hit must arrive.
  Shoot(*shooter_, targetActor, 100, Sniper);
  RefusalsOf(*evil_, protocol::OpCode::RaiseEvent, 2);
  Pause();
  const std::vector<protocol::EventRaised> hits = target.All<protocol::EventRaised>();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NE(hits.front().sender, evilActor_);
  EXPECT_TRUE(EventsOf(*victim_, EventCodes::Damage).empty());
}

class GuardReporting : public GuardFixture {
protected:
  // Starts the server in Report mode in place of the base set-up, which is not called.
  void SetUp() override { StartGuarded(server::GuardMode::Report); }
};

TEST_F(GuardReporting, FindingsAreOnlyCountedAndEverythingIsRelayed) {
  TestClient& victim = InNewRoom("victim", "arena");
  RawPeer& evil = HostileIn("arena", "evil");
  Settle();
  // Two more than the number that disconnects a peer in the other tests. This peer also has no
  // body or held weapon, and still all of its hits must be relayed.
  for (std::uint32_t i = 0; i < StrikeLimit + 2; ++i)
    evil.Send(Damage(DamagePayload(5000, Rifle), {victim.net->LocalActorNumber()}));
  EXPECT_TRUE(Until([&] { return EventsOf(victim, EventCodes::Damage).size() == StrikeLimit + 2; }));
  EXPECT_FALSE(evil.Disconnected());
}

}  // namespace
}  // namespace brimhold::testing
