#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/net/callback_list.h"
#include "platform/net/net_stream.h"
#include "platform/net/room_types.h"

namespace brimhold {

class NetworkService;

// Who sent a remote call, and when the server relayed it.
struct RpcInfo {
  std::int32_t SenderActor = 0;
  std::int32_t ServerTimestamp = 0;
};

// A networked object's identity (view id, owner, is-mine) and what the components on it
// registered: serialisation observers and remote-call handlers.
class NetView {
public:
  using Observer = std::function<void(NetStream&)>;
  using RpcHandler = std::function<void(const ValueArray& args, const RpcInfo& info)>;

  NetView(NetworkService& service, std::int32_t viewId, std::int32_t owner);
  NetView(const NetView&) = delete;
  NetView& operator=(const NetView&) = delete;

  std::int32_t ViewId() const { return viewId_; }
  // The owner's actor number; for a scene view (owner 0) the master client.
  std::int32_t OwnerActor() const;
  bool IsSceneView() const { return owner_ == protocol::kRoomActor; }
  bool IsMine() const;

  // Set for instantiated views.
  const std::string& TemplateName() const { return templateName_; }
  const ValueArray& InstantiationData() const { return data_; }
  Vec3 Position() const { return position_; }
  Quat Rotation() const { return rotation_; }
  std::uint8_t Group() const { return group_; }

  // A component registers while enabled: on the owner it is called with a writing stream
  // at the service's serialisation rate, elsewhere with each stream that arrives.
  Registration AddObserver(Observer observer) { return observers_.Add(std::move(observer)); }
  // An owner-only call is dropped on receivers unless the view's owner sent it.
  Registration AddRpc(const std::string& method, RpcHandler handler, bool ownerOnly = false);
  void Rpc(const std::string& method, RpcTarget target, ValueArray args = {});

  // For the service.
  void SetInstantiation(std::string templateName, Vec3 position, Quat rotation, std::uint8_t group, ValueArray data);
  bool HasObservers() const { return !observers_.Empty(); }
  void Serialize(NetStream& stream) const { observers_.Invoke(stream); }
  void Receive(const std::string& method, const ValueArray& args, const RpcInfo& info) const;

private:
  struct Method {
    bool ownerOnly = false;
    CallbackList<RpcHandler> handlers;
  };
  NetworkService& service_;
  std::int32_t viewId_;
  std::int32_t owner_;
  std::string templateName_;
  Vec3 position_;
  Quat rotation_;
  std::uint8_t group_ = 0;
  ValueArray data_;
  CallbackList<Observer> observers_;
  std::map<std::string, Method> methods_;
};

}  // namespace brimhold
