#pragma once

// A real server whose rooms run the game-rules guard on the game's own data, honest client
// contexts, and hostile peers that speak the protocol by hand.

#include <string>

#include "guard/game_rules_guard.h"
#include "rules/event_codes.h"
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
  void StartGuarded(server::GuardMode mode) {
    server::ServerConfig config = TestConfig();
    config.guard = mode;
    config.guardStrikeLimit = StrikeLimit;
    ASSERT_TRUE(Rules()) << "the guard needs the game's data";
    StartServer(config, std::make_shared<guard::GameRulesGuardFactory>(Rules()));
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
