#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace brimhold {

class NetView;

// Links a scene object to the networked view it was instantiated for.
class NetObject : public Component {
public:
  explicit NetObject(std::int32_t id = 0) : viewId(id) {}

  std::int32_t viewId;

  // Null once the view is gone (destroyed, or the room was left).
  NetView* View() const;
  bool IsMine() const;
  std::int32_t OwnerActor() const;
};

}  // namespace brimhold
