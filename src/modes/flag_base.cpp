/*
 * Finds the view by viewId_ on each call, so a derived flag must set viewId_ first.
 */
#include "modes/flag_base.h"

#include "platform/net/net_messaging.h"
#include "platform/net/net_room.h"

namespace brimhold {

NetView* FlagBase::View() const {
  return NetRoom::Current().InRoom() ? &NetMessaging::Current().AddSceneView(viewId_) : nullptr;
}

}  // namespace brimhold
