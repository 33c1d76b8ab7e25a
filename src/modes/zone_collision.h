#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event_slot.h"
#include "platform/engine/handle.h"
#include "rules/map_data.h"

namespace brimhold {

class PlayerStats;

// The play area of a map: a box the local player must stay inside. It tells when the local
// player's feet leave it and come back, judged once a frame.
class ZoneCollision : public Component {
public:
  using TriggerExit = std::function<void(ZoneCollision& zone, const std::string& messageBefore,
                                         const std::string& messageAfter, int startingTime)>;
  using TriggerEnter = std::function<void(ZoneCollision& zone)>;

  // The current client's zone, while it is enabled.
  static ZoneCollision* Instance();
  static EventSlot<TriggerExit>& OnPlayerTriggerExit();
  static EventSlot<TriggerEnter>& OnPlayerTriggerEnter();

  explicit ZoneCollision(MapBox bounds = {}) : Box(bounds) {}

  MapBox Box;
  std::string messageBefore = "Return to the battlefield: ";
  std::string messageAfter = " seconds";
  int startingTime = 10;

  bool InsideCollider(Vec3 position) const { return Box.Contains(position); }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  Handle<PlayerStats> player_;  // the local player last judged
  bool inside_ = true;
};

}  // namespace brimhold
