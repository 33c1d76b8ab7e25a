#pragma once

#include <functional>
#include <vector>

#include "damage/death_teardown.h"
#include "platform/engine/component.h"
#include "platform/net/callback_list.h"

namespace brimhold {

class PlayerStats;
class NetView;

// Makes one player template serve as the local player and as a remote one: when the
// networked object is made it switches behaviours, capsule and body by ownership and
// adopts the scene's first-person rig on the owner's client. It also tears the player
// down at death.
class NetworkObjectToggle : public Component, public damage::IDeathTeardown {
public:
  CallbackList<std::function<void()>> OnInstantiate;
  Handle<Component> Controller;  // the character capsule; local player only
  std::vector<Handle<Component>> LocalScripts;
  std::vector<Handle<Component>> NetworkScripts;
  Handle<GameObject> RemoteRoot;

  // The network service's notice that this object's view was made, on every client.
  void OnNetworkInstantiate(NetView& view);
  void OnDeath() override;

  bool IsMine() const { return isMine_; }
  GameObject* AdoptedRig() const { return localPlayer_.Get(); }
  // The view being instantiated, while OnInstantiate runs; null otherwise.
  NetView* InstantiatingView() const { return instantiating_; }

protected:
  void Awake() override;

private:
  void SetScripts(bool local, bool remote);

  Handle<PlayerStats> playerStats_;
  Handle<GameObject> localPlayer_;
  bool isMine_ = false;
  NetView* instantiating_ = nullptr;
};

}  // namespace brimhold
