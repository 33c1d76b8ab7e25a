#include "net/network_player_spawner.h"

#include "net/player_data.h"
#include "net/scene_prefab_pool.h"
#include "platform/context/client_context.h"
#include "platform/net/net_messaging.h"
#include "platform/physics/character_settings.h"

namespace brimhold {
namespace {

constexpr float SkinAboveGround = 0.02f;

}  // namespace

// The spawn point marks the feet; every copy of the body is made at its capsule's centre
// above them, where the owner's capsule stands, so a copy whose owner keeps still (and
// sends nothing more) is not left in the ground.
GameObject* NetworkPlayerSpawner::Instantiate(const std::string& templateName, Vec3 position, float health, int weapon,
                                              Team team) {
  const Vec3 centre = position + Vec3{0, CharacterSettings{}.height / 2 + SkinAboveGround, 0};
  NetView* view = NetMessaging::Current().Instantiate(templateName, centre, Quat::Identity(), 0,
                                                      PlayerData::GetData(health, weapon, team));
  return view ? ScenePrefabPool::ObjectOf(view->ViewId()) : nullptr;
}

void NetworkPlayerSpawner::InstallCurrent() {
  IPlayerSpawner::InstallCurrent(&ClientContext::Current().Get<NetworkPlayerSpawner>());
}

}  // namespace brimhold
