#pragma once

#include "platform/net/callback_list.h"
#include "platform/net/net_callbacks.h"

namespace brimhold {

// Where a component registers to hear the network client's callbacks. One target hears
// connection, matchmaking and room callbacks alike, so both the connection and the room
// interfaces hand this out.
class NetCallbackSource {
public:
  // Drop the Registration when the component is disabled.
  virtual Registration AddCallbackTarget(NetCallbacks& target) = 0;

protected:
  ~NetCallbackSource() = default;
};

}  // namespace brimhold
