#include "net/network_player_spawner.h"

#include "net/player_data.h"
#include "net/scene_prefab_pool.h"
#include "platform/context/client_context.h"
#include "platform/net/network_service.h"

namespace brimhold {

GameObject* NetworkPlayerSpawner::Instantiate(const std::string& templateName, Vec3 position, float health,
                                              int weapon, Team team) {
  NetView* view = NetworkService::Instance().Instantiate(templateName, position, Quat::Identity(), 0,
                                                          PlayerData::GetData(health, weapon, team));
  return view ? ScenePrefabPool::ObjectOf(view->ViewId()) : nullptr;
}

void NetworkPlayerSpawner::InstallCurrent() {
  IPlayerSpawner::InstallCurrent(&ClientContext::Current().Get<NetworkPlayerSpawner>());
}

}  // namespace brimhold
