#pragma once

// A real server whose rooms run the game-rules guard on the game's own data, honest client
// contexts, and hostile peers that speak the protocol by hand.

#include <string>

#include "guard/game_rules_guard.h"
#include "net/player_stream.h"
#include "rules/event_codes.h"
#include "rules/match_keys.h"
#include "server/hostile_fixture.h"

namespace brimhold::testing {

class GuardFixture : public HostileFixture {
public:
  static constexpr std::int32_t Rifle = 2;     // 23 damage, 0.08 s between shots
  static constexpr std::int32_t Sniper = 3;    // 140 damage, 1.7 s between shots
  static constexpr std::int32_t Shotgun = 13;  // 7 pellets of 11
  static constexpr std::int32_t Launcher = 4;  // 120 at the centre of the blast

  static std::shared_ptr<const guard::GuardRules> Rules() {
    static const auto rules = [] {
      std::string error;
      auto loaded = guard::GuardRules::Load(BRIMHOLD_SOURCE_DIR "/data", &error);
      EXPECT_TRUE(loaded) << error;
      return loaded;
    }();
    return rules;
  }

protected:
  void SetUp() override { StartGuarded(server::GuardMode::Enforce); }
  void StartGuarded(server::GuardMode mode, server::ServerConfig config = TestConfig()) {
    config.guard = mode;
    config.guardStrikeLimit = StrikeLimit;
    ASSERT_TRUE(Rules()) << "the guard needs the game's data";
    StartServer(config, std::make_shared<guard::GameRulesGuardFactory>(Rules()));
  }

  // Options of a room on a map; an empty name leaves "LevelName" out.
  static RoomOptions OnMap(const std::string& map) {
    RoomOptions options;
    if (!map.empty()) options.properties.Set(std::string(MatchKeys::SceneNameKey), Value(map));
    return options;
  }
  static Vec3 SpawnPoint(std::size_t index, const std::string& map = "Urban") {
    return Rules()->MapOf(map)->spawnPoints.at(index) + Vec3{0, 1, 0};
  }

  // A raw peer's player body: its n-th view, instantiated at a place.
  static std::int32_t BodyView(const RawPeer& peer, int n = 1) {
    return peer.All<protocol::JoinedRoom>().front().actor * protocol::kViewsPerActor + n;
  }
  static void Spawn(RawPeer& peer, std::int32_t view, Vec3 at) {
    peer.Send(protocol::Instantiate{view, std::string(MatchKeys::RGFCustomObjectKey), at, Quat::Identity(), 0, {}});
  }
  // One entry of a player stream: where the body is and what it holds.
  static void Stream(RawPeer& peer, std::int32_t view, Vec3 at, std::int32_t weapon = Rifle) {
    PlayerStreamItem item;
    item.movement.flags = NetworkPlayerState::SyncPosMask;
    item.movement.position = at;
    item.weaponId = weapon;
    NetStream stream = NetStream::ForWriting();
    WriteRecord(stream, item);
    protocol::StreamEntry entry;
    entry.viewId = view;
    entry.values = stream.TakeValues();
    peer.Send(protocol::StreamUpdate{0, 0, {std::move(entry)}});
  }
  // The stream entries of a view a raw peer has received.
  static std::size_t EntriesOf(const RawPeer& peer, std::int32_t view) {
    std::size_t count = 0;
    for (const protocol::StreamBatch& batch : peer.All<protocol::StreamBatch>())
      for (const protocol::StreamEntry& entry : batch.entries) count += entry.viewId == view ? 1 : 0;
    return count;
  }
  // Steps the clock by dt once, with the raw peers pumped.
  void Tick(double dt) {
    Step(dt);
    for (auto& peer : raw_) peer->Pump();
  }

  static Value DamagePayload(float amount, std::int32_t weapon, bool headshot = false) {
    return Value(ValueArray{Value(amount), Value(weapon), Value(Vec3{0, 1, 0}), Value(headshot)});
  }
  static Value KillPayload(std::int32_t killer, std::int32_t weapon = Rifle) {
    return Value(ValueArray{Value(killer), Value(false), Value(weapon)});
  }
  static protocol::RaiseEvent Damage(Value payload, std::vector<std::int32_t> targets) {
    return {EventCodes::Damage, std::move(payload), protocol::ReceiverGroup::Targets, std::move(targets),
            protocol::CacheOp::None};
  }

  // Damage from an honest client, as the game sends it.
  static void SendDamage(TestClient& from, std::int32_t victim, float amount, std::int32_t weapon,
                         bool headshot = false) {
    from.With([&](NetworkService& n) {
      return n.RaiseEvent(EventCodes::Damage, DamagePayload(amount, weapon, headshot),
                          RaiseEventOptions{ReceiverGroup::Others, {victim}, EventCaching::DoNotCache});
    });
  }

  static std::vector<ReceivedEvent> EventsOf(const TestClient& client, std::uint8_t code) {
    std::vector<ReceivedEvent> found;
    for (const ReceivedEvent& e : client.recorder.events)
      if (e.code == code) found.push_back(e);
    return found;
  }

  static constexpr std::uint32_t StrikeLimit = 12;
};

}  // namespace brimhold::testing
