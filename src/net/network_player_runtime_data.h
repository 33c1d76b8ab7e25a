#pragma once

#include <list>
#include <memory>

#include "net/network_player_data.h"
#include "net/network_player_state.h"
#include "net/player_stream.h"
#include "net/sync_quaternion_variable.h"
#include "net/sync_vector3_variable.h"

namespace brimhold {

class NetStream;

// The synchronisation state of one player object. On the owner it decides, tick by tick,
// which movement values go into the stream; elsewhere it keeps the states received, most
// recent first, estimates the owner's clock and shows the player a little behind it,
// interpolating between states or extrapolating past the last one.
class NetworkPlayerRuntimeData {
public:
  // A cache size below 2 is logged and raised to 2: interpolation needs two states.
  NetworkPlayerRuntimeData(std::shared_ptr<const NetworkPlayerData> data, NetworkPlayerAccessors accessors,
                           int cacheSize, int sendRate);

  // ---- owner ----
  // Updates the change detectors once and gives the movement part to send: the position,
  // rotation and velocity that they want sent, with their flags and the timestamp.
  PlayerStreamMovement SampleMovement(float timestamp);
  // Writes that movement part on its own.
  void Serialize(NetStream& stream, float timestamp) { WriteRecord(stream, SampleMovement(timestamp)); }
  // Sends all three values again on the next ticks (another player joined).
  void Reset();

  // ---- remote ----
  // The oldest cached state takes the movement part and becomes the most recent one; a
  // value that was not sent repeats the last one received.
  void Receive(const PlayerStreamMovement& movement, double now);
  // Reads a movement part on its own and receives it; one that does not read whole is
  // logged and changes nothing.
  void Deserialize(NetStream& stream, double now);
  // One frame of a remote player; now is the local real time, dt the frame time.
  void Update(double now, float dt);

  double approximateNetworkTimeOnOwner(double now) const { return ownerTime_ + (now - lastTimeOwnerTimeWasSet_); }
  void SetApproximateNetworkTimeOnOwner(double value, double now) {
    ownerTime_ = value;
    lastTimeOwnerTimeWasSet_ = now;
  }

  const NetworkPlayerState& MostRecentState() const { return cache.front(); }
  const NetworkPlayerState& PreviousState() const { return *std::next(cache.begin()); }
  int ReceivedStatesCounter() const { return receivedStatesCounter_; }
  // Cached states that came from the owner (the rest are still the blank start states).
  int FilledStates() const { return filledStates_; }
  int CacheCount() const { return static_cast<int>(cache.size()); }

  std::list<NetworkPlayerState> cache;  // most recent first; never fewer than 2
  NetworkPlayerState tempState;         // the pose shown this frame
  SyncQuaternionVariable syncedRotation;
  SyncVector3Variable syncedPosition;
  SyncVector3Variable syncedVelocity;
  Vec3 lastReceivedPosition;
  Vec3 lastReceivedVelocity;
  Quat lastReceivedRotation{0, 0, 0, 0};  // four zeros until a rotation arrives
  float timeSpentExtrapolating = 0;
  bool extrapolatedLastFrame = false;
  bool triedToExtrapolateTooFar = false;
  double firstReceivedMessageZeroTime = -1;  // set once, at the first update

private:
  Quat ReceivedRotation(const PlayerStreamMovement& movement);
  void CorrectOwnerTime(double now, float dt);
  void Interpolate(float t);
  bool Extrapolate(float t, float dt);
  Vec3 AngularVelocity() const;
  void MoveTowards(const NetworkPlayerState& target);

  std::shared_ptr<const NetworkPlayerData> data_;
  NetworkPlayerAccessors accessors_;
  int sendRate_;
  double ownerTime_ = 0;
  double lastTimeOwnerTimeWasSet_ = 0;
  int receivedStatesCounter_ = 0;
  int filledStates_ = 0;
};

}  // namespace brimhold
