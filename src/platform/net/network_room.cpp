// The network service's view of the current room and of its networked objects.

#include <algorithm>

#include "platform/log/log.h"
#include "platform/net/network_service.h"

namespace brimhold {

namespace proto = protocol;

void NetworkService::EnterRoom(const proto::JoinedRoom& joined) {
  // Comes first because it also zeroes the actor numbers, the view sequence and the held messages;
  // run later, it would wipe what is set below.
  ClearRoom();
  room_ = CurrentRoom{joined.name,
                      joined.options.maxPlayers,
                      joined.options.isOpen,
                      joined.options.isVisible,
                      joined.options.playerTtlMs,
                      joined.options.lobbyKeys,
                      joined.options.properties,
                      joined.options.memberKeys};
  for (const auto& m : joined.members)
    members_.push_back({m.actor, m.nickname, m.userId, m.properties, false, !m.active, m.actor == joined.actor});
  localActor_ = joined.actor;
  masterActor_ = joined.masterActor;
  // Needs both the member list and masterActor_; the entries above start without the master flag.
  MarkMaster();
  lastRoomName_ = joined.name;
  rejoinToken_ = joined.rejoinToken;
  state_ = ClientState::Joined;
  // Makes the first stream update due at once instead of at a time left over from an earlier room.
  nextSerializeAt_ = Now();
  const bool created = joined.created;
  auto announce = [this, created] {
    if (created) Notify([](NetCallbacks& t) { t.OnCreatedRoom(); });
    Notify([](NetCallbacks& t) { t.OnJoinedRoom(); });
  };
  // Offline no server message leads here, so the callbacks are deferred to keep the rule that they
  // come from Service().
  if (offline_)
    Defer(announce);
  else
    announce();
}

void NetworkService::ClearRoom() {
  // The pool releases each scene object while its view still exists. OnDestroyView is not raised
  // here, unlike in DestroyView. Scene views are left in place, since they are added and removed
  // separately.
  for (auto& [id, view] : views_)
    if (pool_) pool_->Destroy(*view);
  views_.clear();
  room_.reset();
  members_.clear();
  localActor_ = 0;
  masterActor_ = 0;
  lastViewSequence_ = 0;
  held_.clear();  // held room traffic has no room to go to
  streamReceiver_.ForgetViews();
  // Only a state that implies a room is stepped back; Joining or Disconnected stays as it is.
  if (state_ == ClientState::Joined || state_ == ClientState::Leaving) state_ = ClientState::ConnectedToMasterServer;
}

// The master may write anything. For another sender every changed key must be a string among the
// room's member keys, and one other key refuses the whole change: with only "score" listed, a
// change of "score" and "map" is turned down.
bool NetworkService::MayWriteRoom(std::int32_t sender, const PropertyTable& changes) const {
  if (sender == masterActor_ || !room_) return true;
  for (const auto& entry : changes.Entries()) {
    const std::string* key = entry.key.AsString();
    if (!key || std::find(room_->MemberKeys.begin(), room_->MemberKeys.end(), *key) == room_->MemberKeys.end())
      return false;
  }
  return true;
}

void NetworkService::DropReplayedView(std::int32_t viewId) {
  // An id is actor * kViewsPerActor + sequence, so the remainder is the sequence. If the old
  // object had sequence 7, the next new one gets at least 8 and cannot collide with it while the
  // destroy is under way.
  lastViewSequence_ = std::max(lastViewSequence_, viewId % proto::kViewsPerActor);
  LogInfo("Destroying our object " + std::to_string(viewId) + " left from before the rejoin");
  Send(proto::Destroy{viewId});
}

void NetworkService::MarkMaster() {
  for (RoomMember& m : members_) m.IsMasterClient = m.ActorNumber == masterActor_;
}

// ---- views ----

NetView* NetworkService::FindView(std::int32_t viewId) {
  if (const auto found = views_.find(viewId); found != views_.end()) return found->second.get();
  if (const auto found = sceneViews_.find(viewId); found != sceneViews_.end()) return found->second.get();
  return nullptr;
}

NetView& NetworkService::AddSceneView(std::int32_t viewId) {
  auto& slot = sceneViews_[viewId];
  // Adding an id twice returns the existing view. The reference stays valid until RemoveSceneView,
  // because the map holds the view by pointer.
  if (!slot) slot = std::make_unique<NetView>(*this, viewId, proto::kRoomActor);
  return *slot;
}

void NetworkService::RemoveSceneView(std::int32_t viewId) { sceneViews_.erase(viewId); }

NetView* NetworkService::CreateView(std::int32_t viewId, std::int32_t owner, const proto::Instantiated& info) {
  auto view = std::make_unique<NetView>(*this, viewId, owner);
  view->SetInstantiation(info.templateName, info.position, info.rotation, info.group, info.data);
  // The pool is asked before the view enters the map, so a refusal leaves nothing behind. Without
  // a pool the view is kept with no scene object.
  if (pool_ && !pool_->Instantiate(*view)) {
    LogError("Refused to instantiate unknown template \"" + EscapeForLog(info.templateName) + "\"");
    return nullptr;
  }
  if (owner == localActor_)  // after a rejoin our own views come back: keep ids unique
    lastViewSequence_ = std::max(lastViewSequence_, viewId % proto::kViewsPerActor);
  NetView& created = *view;
  views_[viewId] = std::move(view);
  return &created;
}

void NetworkService::DestroyView(std::int32_t viewId) {
  const auto found = views_.find(viewId);
  if (found == views_.end()) return;
  // Taken out of the map before the callbacks, so one that destroys the same view again finds
  // nothing, while the object itself lives until the pool is done with it.
  std::unique_ptr<NetView> view = std::move(found->second);
  views_.erase(found);
  Notify([&](NetCallbacks& t) { t.OnDestroyView(*view); });
  if (pool_) pool_->Destroy(*view);
}

std::int32_t NetworkService::NextViewId() {
  // The search starts after the last sequence, so ids of destroyed views are not handed out again
  // in the same room. Sequences start at 1, which leaves 0 free to mean that none is left.
  for (std::int32_t seq = lastViewSequence_ + 1; seq < proto::kViewsPerActor; ++seq) {
    const std::int32_t id = localActor_ * proto::kViewsPerActor + seq;
    if (!views_.count(id)) {
      lastViewSequence_ = seq;
      return id;
    }
  }
  return 0;
}

NetView* NetworkService::Instantiate(const std::string& templateName, Vec3 position, Quat rotation, std::uint8_t group,
                                     ValueArray data) {
  if (!InRoom() || (!offline_ && !CanSendInRoom())) {
    LogError("Instantiate \"" + templateName + "\" refused: not in a room");
    return nullptr;
  }
  const std::int32_t viewId = NextViewId();
  if (viewId == 0) {
    LogError("Instantiate \"" + templateName + "\" refused: no view id left");
    return nullptr;
  }
  proto::Instantiated info{viewId,   localActor_, templateName,    position,
                           rotation, group,       std::move(data), static_cast<std::uint32_t>(ServerTimestamp())};
  NetView* view = CreateView(viewId, localActor_, info);
  if (!view) return nullptr;
  // The data was moved into info above, so it is read back from the view.
  if (!offline_) Send(proto::Instantiate{viewId, templateName, position, rotation, group, view->InstantiationData()});
  Notify([&](NetCallbacks& t) { t.OnInstantiate(*view); });
  return view;
}

bool NetworkService::Destroy(NetView& view) {
  // The master client counts as the owner of scene views, so they have to be excluded separately.
  if (!view.IsMine() || view.IsSceneView()) {
    LogWarning("Destroy of view " + std::to_string(view.ViewId()) + " refused: not its owner");
    return false;
  }
  // Copied first, because DestroyView may free the view.
  const std::int32_t viewId = view.ViewId();
  if (!offline_) Send(proto::Destroy{viewId});
  DestroyView(viewId);
  return true;
}

void NetworkService::SendRpc(NetView& view, const std::string& method, RpcTarget target, ValueArray args,
                             bool ownerOnly) {
  if (!InRoom()) {
    LogWarning("Remote call \"" + method + "\" outside a room dropped");
    return;
  }
  // All and AllBuffered run here at once and go to the server for the others only, so the handler
  // does not run twice. AllViaServer waits for the server's copy, which gives this client the same
  // order as the rest; offline there is no such copy, so it runs here.
  const bool runHere =
      target == RpcTarget::All || target == RpcTarget::AllBuffered || (offline_ && target == RpcTarget::AllViaServer);
  if (!offline_) {
    proto::Rpc message;
    message.viewId = view.ViewId();
    message.method = method;
    message.args = args;
    message.receivers = target == RpcTarget::MasterClient   ? proto::ReceiverGroup::MasterClient
                        : target == RpcTarget::AllViaServer ? proto::ReceiverGroup::All
                                                            : proto::ReceiverGroup::Others;
    message.buffered = target == RpcTarget::AllBuffered || target == RpcTarget::OthersBuffered;
    message.ownerOnly = ownerOnly;
    Send(message);
  }
  // Runs after the send, so calls made by the handler reach the server after this one.
  if (runHere) view.Receive(method, args, {localActor_, ServerTimestamp()});
}

void NetworkService::SerializeViews() {
  const double now = Now();
  if (now < nextSerializeAt_) return;
  const double interval = 1.0 / serializationRate_;
  // Stepping from the due time keeps the average rate. At rate 10, due at 5.0 and run at 5.03, the
  // next is 5.1. Run at 5.5, 5.1 is already past, so it becomes 5.6.
  nextSerializeAt_ += interval;
  if (nextSerializeAt_ < now) nextSerializeAt_ = now + interval;  // fell behind: no burst

  proto::StreamUpdate update;
  auto collect = [&](const std::map<std::int32_t, std::unique_ptr<NetView>>& views) {
    for (const auto& [id, view] : views) {
      if (!view->IsMine() || !view->HasObservers()) continue;
      NetStream stream = NetStream::ForWriting();
      view->Serialize(stream);
      if (stream.Count() > 0) update.entries.push_back({id, stream.TakeValues()});
    }
  };
  collect(views_);
  collect(sceneViews_);
  // An acknowledgement is sent even with no entries, since a client that owns nothing must still
  // confirm the batches it received.
  const bool ack = streamReceiver_.TakeAck(update.ackedBatch, update.ackedBefore);
  if (ack || !update.entries.empty()) Send(update);
}

}  // namespace brimhold
