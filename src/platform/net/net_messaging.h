#pragma once

#include <cstdint>
#include <string>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/net/callback_list.h"
#include "platform/net/net_callbacks.h"
#include "platform/net/net_view.h"
#include "platform/net/room_types.h"

namespace brimhold {

class ClientContext;

// What clients of a room send each other besides properties: raised events, remote calls
// on views, and networked objects made and removed on every client.
class NetMessaging {
public:
  // The messaging of a client context, and of the current one.
  static NetMessaging& Of(ClientContext& context);
  static NetMessaging& Current();

  // Reliable. In offline mode nothing is sent: the raiser calls its own handler.
  virtual bool RaiseEvent(std::uint8_t code, const Value& payload, const RaiseEventOptions& options) = 0;
  // Drop the Registration when the component is disabled.
  virtual Registration AddEventCallback(EventCallback callback) = 0;

  // Creates the view here at once (OnInstantiate fires) and on every other client, late
  // joiners included; null when not in a room or over the object limit.
  virtual NetView* Instantiate(const std::string& templateName, Vec3 position, Quat rotation, std::uint8_t group = 0,
                               ValueArray data = {}) = 0;
  virtual bool Destroy(NetView& view) = 0;  // owner only
  virtual NetView* FindView(std::int32_t viewId) = 0;
  // Views placed in the scene (ids 1..999), driven by the master client.
  virtual NetView& AddSceneView(std::int32_t viewId) = 0;
  virtual void RemoveSceneView(std::int32_t viewId) = 0;
  virtual void SetPrefabPool(NetPrefabPool* pool) = 0;
  virtual void SendRpc(NetView& view, const std::string& method, RpcTarget target, ValueArray args, bool ownerOnly) = 0;

protected:
  ~NetMessaging() = default;
};

}  // namespace brimhold
