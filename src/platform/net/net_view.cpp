/*
 * Works out who owns a networked object and routes remote calls to and from the handlers
 * registered on it. Rpc hands an outgoing call to the service, while Receive looks an arriving one
 * up by method name and runs its handlers. Ownership is asked of the service each time, so a scene
 * view follows the master client.
 */
#include "platform/net/net_view.h"

#include "platform/log/log.h"
#include "platform/net/network_service.h"

namespace brimhold {

NetView::NetView(NetworkService& service, std::int32_t viewId, std::int32_t owner)
    : service_(service), viewId_(viewId), owner_(owner) {}

std::int32_t NetView::OwnerActor() const { return IsSceneView() ? service_.MasterClientActor() : owner_; }

bool NetView::IsMine() const {
  // Actor 0 means no local player. Without this test a scene view would count as ours whenever the
  // local and the master actor are both 0.
  const std::int32_t local = service_.LocalActorNumber();
  return local != 0 && OwnerActor() == local;
}

void NetView::SetInstantiation(std::string templateName, Vec3 position, Quat rotation, std::uint8_t group,
                               ValueArray data) {
  templateName_ = std::move(templateName);
  position_ = position;
  rotation_ = rotation;
  group_ = group;
  data_ = std::move(data);
}

Registration NetView::AddRpc(const std::string& method, RpcHandler handler, bool ownerOnly) {
  Method& slot = methods_[method];
  // Owner-only is sticky: once one registration asks for it, a later one without the flag cannot
  // loosen the method.
  slot.ownerOnly = slot.ownerOnly || ownerOnly;
  return slot.handlers.Add(std::move(handler));
}

void NetView::Rpc(const std::string& method, RpcTarget target, ValueArray args) {
  const auto found = methods_.find(method);
  const bool ownerOnly = found != methods_.end() && found->second.ownerOnly;
  service_.SendRpc(*this, method, target, std::move(args), ownerOnly);
}

void NetView::Receive(const std::string& method, const ValueArray& args, const RpcInfo& info) const {
  const auto found = methods_.find(method);
  // Dropping a Registration leaves the method's entry in the map, so an entry with no handlers is
  // treated like an unknown method.
  if (found == methods_.end() || found->second.handlers.Empty()) {
    LogWarning("No handler for remote call \"" + EscapeForLog(method) + "\" on view " + std::to_string(viewId_));
    return;
  }
  if (found->second.ownerOnly && info.SenderActor != OwnerActor()) {
    LogWarning("Remote call \"" + method + "\" on view " + std::to_string(viewId_) + " from actor " +
               std::to_string(info.SenderActor) + " who does not own it");
    return;
  }
  found->second.handlers.Invoke(args, info);
}

}  // namespace brimhold
