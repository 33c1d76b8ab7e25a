#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "net/network_player_runtime_data.h"
#include "platform/log/log.h"
#include "platform/net/net_stream.h"

namespace brimhold::testing {

// The runtime data of one player over an object that is a plain pose: the owner's sampled
// values and the pose a remote copy is given.
class RuntimeDataTest : public ::testing::Test {
protected:
  static constexpr int kSendRate = 10;
  static constexpr float kDt = 0.02f;

  std::unique_ptr<NetworkPlayerRuntimeData> Make(int cacheSize = 30) {
    NetworkPlayerAccessors accessors;
    accessors.getPosition = [this] { return position; };
    accessors.setPosition = [this](Vec3 p) { position = p; };
    accessors.getRotation = [this] { return rotation; };
    accessors.setRotation = [this](Quat q) { rotation = q; };
    accessors.getVelocity = [this] { return velocity; };
    accessors.setVelocity = [this](Vec3 v) { shownVelocity = v; };
    return std::make_unique<NetworkPlayerRuntimeData>(settings, std::move(accessors), cacheSize, kSendRate);
  }

  // A received movement part: flags and timestamp, then the flagged values.
  static NetStream State(float timestamp, std::optional<Vec3> at, std::optional<Quat> turn = {},
                         std::optional<Vec3> moving = {}) {
    std::uint8_t flags = 0;
    ValueArray values{Value(std::uint8_t{0}), Value(timestamp)};
    if (at) flags |= NetworkPlayerState::SyncPosMask, values.push_back(*at);
    if (turn) flags |= NetworkPlayerState::SyncRotMask, values.push_back(*turn);
    if (moving) flags |= NetworkPlayerState::SyncVelocityMask, values.push_back(*moving);
    values[0] = Value(flags);
    return NetStream::ForReading(std::move(values), 0);
  }

  // count states a tenth of a second apart from the timestamp `from`, moving at `moving`,
  // each followed by a frame as they would arrive.
  void Prime(NetworkPlayerRuntimeData& data, int count, float from, Vec3 moving = {}) {
    for (int i = 0; i < count; ++i) {
      const float t = 0.1f * static_cast<float>(i);
      Receive(data, State(from + t, moving * t, Quat::Identity(), moving));
      Frame(data, 0.1f);
    }
  }

  void Receive(NetworkPlayerRuntimeData& data, NetStream stream) { data.Deserialize(stream, now); }
  void Frame(NetworkPlayerRuntimeData& data, float dt = kDt) {
    now += dt;
    data.Update(now, dt);
  }

  std::shared_ptr<NetworkPlayerData> settings = std::make_shared<NetworkPlayerData>();
  Vec3 position{50, 1, 50};
  Quat rotation = Quat::Identity();
  Vec3 velocity;
  Vec3 shownVelocity;
  double now = 100;
  LogCapture log;
};

}  // namespace brimhold::testing
