#pragma once

#include <deque>

#include "platform/engine/component.h"

namespace brimhold {

// Spreads object destruction over frames: one object handed to it goes per frame. The
// objects are held by handles, so one destroyed meanwhile by someone else is skipped.
class AsyncObjectManager : public Component {
public:
  static AsyncObjectManager* Instance();
  static constexpr std::size_t index = 0;  // the position taken from the list

  // Queues the object; without a manager it logs "no asyncobjectmanager instance" and
  // destroys it at once.
  static void DestroyObject(GameObject* object);

  std::size_t Waiting() const { return objects_.size(); }

protected:
  void Awake() override;
  void Update() override;

private:
  std::deque<Handle<GameObject>> objects_;
};

// An empty marker component.
class ObjectInstantiator : public Component {};

}  // namespace brimhold
