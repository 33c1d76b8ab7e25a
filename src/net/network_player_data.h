#pragma once

#include <functional>
#include <memory>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold {

class NetStream;
class NetworkPlayerRuntimeData;

// The synchronisation and interpolation settings shared by every player object. The values
// are authored in data/network_player.json; these are the values a new file starts from.
struct NetworkPlayerData {
  int CacheSize = 30;                         // received states kept per remote player; at least 2
  float PositionChangeSyncThreshold = 0.05f;  // world units
  float VelocityChangeSyncThreshold = 0.05f;  // units per second
  float AngleChangeSyncThreshold = 0.05f;     // degrees
  int MaxIdleFrames = 10;                     // quiet serialisation ticks before a value stops being sent
  bool useExtrapolationTimeLimit = true;
  float extrapolationTimeLimit = 5;  // seconds
  bool useExtrapolationDistanceLimit = false;
  float extrapolationDistanceLimit = 20;  // world units from the last received position
  float positionLerpSpeed = 0.85f;        // fraction of the remaining distance moved each frame
  float rotationLerpSpeed = 0.85f;        // fraction of the remaining turn each frame
  float snapPositionThreshold = 0;        // non-zero: snap when farther than this
  float snapRotationThreshold = 0;        // degrees; non-zero: snap when turned farther than this
  float interpolationBackTime = 0.12f;    // seconds behind the estimated owner time
  float timeCorrectionSpeed = 0.1f;       // pull of the owner clock towards timestamps, per second
  float snapTimeThreshold = 3;            // seconds; a larger clock error is corrected at once

  // The settings of the current client: the defaults until a file is installed. Runtime
  // data keeps the shared settings, so a change made here takes effect at once.
  static const std::shared_ptr<NetworkPlayerData>& Current();
  static void InstallCurrent(NetworkPlayerData data);
};

// How a player's runtime data reaches its object.
struct NetworkPlayerAccessors {
  std::function<Vec3()> getPosition;
  std::function<Vec3()> getVelocity;
  std::function<Quat()> getRotation;
  std::function<void(Vec3)> setPosition;
  std::function<void(Quat)> setRotation;
  std::function<void(Vec3)> setVelocity;
};

// The runtime data of one player over the given settings, with CacheSize states; sendRate
// is the network service's serialisation rate (updates per second).
std::unique_ptr<NetworkPlayerRuntimeData> CreateRuntimeData(const std::shared_ptr<const NetworkPlayerData>& data,
                                                            NetworkPlayerAccessors accessors, int sendRate);

}  // namespace brimhold
