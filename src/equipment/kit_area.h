#pragma once

#include "platform/engine/registration.h"

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/physics/components/physics_listener.h"

namespace brimhold {

class KitArea;

// The kits of one kind whose area the local player stands in, and the one serving now.
struct KitRoster {
  std::vector<Handle<KitArea>> inRange;
  Handle<KitArea> current;
};

// What medical and ammunition kits share: while the local player stands in the kit's
// trigger, one kit of the kind at a time serves it with a repeating call. The player's death
// stops every call and empties the roster, so the next body, walking in, is served again.
class KitArea : public Component, public PhysicsListener {
public:
  // Whether the kit is in its kind's list; the kit serving now.
  bool InRange() const;
  bool Serving() const;

protected:
  explicit KitArea(std::string callName);

  virtual KitRoster& Roster() const = 0;
  virtual float FirstDelay() const = 0;
  virtual float Interval() const = 0;
  virtual void Serve() = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;

  static void Add(KitRoster& roster, KitArea& kit);
  static void Remove(KitRoster& roster, KitArea& kit);
  void StartServing();
  static void StopServing(KitRoster& roster);
  static void CancelAll(KitRoster& roster);
  // Hands over to the first kit left in range when none serves.
  static void HandOver(KitRoster& roster);
  void Leave();

private:
  std::string callName_;
  Registration deathListener_;
};

}  // namespace brimhold
