#include "modes/flag_base.h"

#include "platform/net/network_service.h"

namespace brimhold {

NetView* FlagBase::View() const {
  NetworkService& net = NetworkService::Instance();
  return net.InRoom() ? &net.AddSceneView(viewId_) : nullptr;
}

}  // namespace brimhold
