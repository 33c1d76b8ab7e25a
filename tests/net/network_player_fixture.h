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
    accessors.getPosition = [this] { return position_; };
    accessors.setPosition = [this](Vec3 p) { position_ = p; };
    accessors.getRotation = [this] { return rotation_; };
    accessors.setRotation = [this](Quat q) { rotation_ = q; };
    accessors.getVelocity = [this] { return velocity_; };
    accessors.setVelocity = [this](Vec3 v) { shownVelocity_ = v; };
    return std::make_unique<NetworkPlayerRuntimeData>(settings_, std::move(accessors), cacheSize, kSendRate);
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

  void Receive(NetworkPlayerRuntimeData& data, NetStream stream) { data.Deserialize(stream, now_); }
  void Frame(NetworkPlayerRuntimeData& data, float dt = kDt) {
    now_ += dt;
    data.Update(now_, dt);
  }

  std::shared_ptr<NetworkPlayerData> settings_ = std::make_shared<NetworkPlayerData>();
  Vec3 position_{50, 1, 50};
  Quat rotation_ = Quat::Identity();
  Vec3 velocity_;
  Vec3 shownVelocity_;
  double now_ = 100;
  LogCapture log_;
};

}  // namespace brimhold::testing
