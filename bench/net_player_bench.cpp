// Networked player figures:
//  - bytes of the player stream per player per second, as the client sends them (one
//    stream message per serialisation tick), for a player walking in a circle and for one
//    standing still (after its values have gone idle);
//  - the frame cost of 31 remote players interpolating between received states.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "net/network_player_runtime_data.h"
#include "net/player_stream.h"
#include "platform/net/net_stream.h"
#include "platform/net/protocol/messages.h"

namespace brimhold {
namespace {

constexpr int kSendRate = 10;
constexpr float kFrame = 1.0f / 60.0f;

// A player's pose on the owner, moved by the benchmark.
struct Pose {
  Vec3 position{40, 1, 40};
  Quat rotation = Quat::Identity();
  Vec3 velocity;
};

std::unique_ptr<NetworkPlayerRuntimeData> RuntimeOver(Pose& pose) {
  NetworkPlayerAccessors accessors;
  accessors.getPosition = [&pose] { return pose.position; };
  accessors.setPosition = [&pose](Vec3 p) { pose.position = p; };
  accessors.getRotation = [&pose] { return pose.rotation; };
  accessors.setRotation = [&pose](Quat q) { pose.rotation = q; };
  accessors.getVelocity = [&pose] { return pose.velocity; };
  accessors.setVelocity = [](Vec3) {};
  return std::make_unique<NetworkPlayerRuntimeData>(std::make_shared<NetworkPlayerData>(), std::move(accessors), 30,
                                                    kSendRate);
}

// The whole player stream of one tick: the movement part, then aim, states, health, weapon.
ValueArray Tick(NetworkPlayerRuntimeData& runtime, float timestamp) {
  PlayerStreamItem item;
  item.movement = runtime.SampleMovement(timestamp);
  item.aimAngle = 12.5f;
  item.weaponId = 7;
  NetStream stream = NetStream::ForWriting();
  WriteRecord(stream, item);
  return stream.TakeValues();
}

// Walking in a circle of 10 m at 4 m/s, turning as it goes.
void MoveOnCircle(Pose& pose, float t) {
  const float angle = t * 0.4f;
  pose.position = {40 + 10 * std::cos(angle), 1, 40 + 10 * std::sin(angle)};
  pose.velocity = {-4 * std::sin(angle), 0, 4 * std::cos(angle)};
  pose.rotation = Quat::Euler(0, -angle * 57.2958f, 0);
}

void StreamBytes(benchmark::State& state, bool moving) {
  Pose pose;
  auto runtime = RuntimeOver(pose);
  float t = 0;
  // Past the first second, so that a still player's values have gone idle.
  for (int i = 0; i < 2 * kSendRate; ++i) Tick(*runtime, t += 0.1f);
  std::size_t bytes = 0, ticks = 0;
  for (auto _ : state) {
    t += 1.0f / kSendRate;
    if (moving) MoveOnCircle(pose, t);
    protocol::StreamUpdate update{0, 0, {{1001, Tick(*runtime, t)}}};
    const std::vector<std::uint8_t> encoded = protocol::EncodeMessage(update);
    bytes += encoded.size();
    ++ticks;
    benchmark::DoNotOptimize(encoded.data());
  }
  state.counters["bytes_per_player_per_s"] = static_cast<double>(bytes) / static_cast<double>(ticks) * kSendRate;
}

void BM_PlayerStreamMoving(benchmark::State& state) { StreamBytes(state, true); }
void BM_PlayerStreamStill(benchmark::State& state) { StreamBytes(state, false); }
BENCHMARK(BM_PlayerStreamMoving);
BENCHMARK(BM_PlayerStreamStill);

// 31 remote players, each fed a moving owner's states at the send rate; one iteration is
// one frame of all of them.
void BM_RemotePlayersFrame(benchmark::State& state) {
  const int players = static_cast<int>(state.range(0));
  std::vector<Pose> owners(static_cast<std::size_t>(players)), shown(owners.size());
  std::vector<std::unique_ptr<NetworkPlayerRuntimeData>> senders, receivers;
  for (std::size_t i = 0; i < owners.size(); ++i) {
    senders.push_back(RuntimeOver(owners[i]));
    receivers.push_back(RuntimeOver(shown[i]));
  }
  double now = 0;
  float nextTick = 0;
  for (auto _ : state) {
    now += kFrame;
    if (now >= nextTick) {
      state.PauseTiming();
      nextTick += 1.0f / kSendRate;
      for (std::size_t i = 0; i < owners.size(); ++i) {
        MoveOnCircle(owners[i], static_cast<float>(now) + static_cast<float>(i));
        NetStream received = NetStream::ForReading(Tick(*senders[i], static_cast<float>(now)), 0);
        receivers[i]->Deserialize(received, now);
      }
      state.ResumeTiming();
    }
    for (auto& receiver : receivers) receiver->Update(now, kFrame);
    benchmark::DoNotOptimize(shown.data());
  }
  state.SetItemsProcessed(state.iterations() * players);
}
BENCHMARK(BM_RemotePlayersFrame)->Arg(31);

}  // namespace
}  // namespace brimhold
