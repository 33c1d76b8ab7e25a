/*
 * Gives each client context its player spawner, with a fallback that makes no player. Callers
 * therefore get a reference and need only check the object Instantiate returns.
 */
#include "match/player_spawner.h"

#include "util/context_service.h"

namespace brimhold {
namespace {

class NoPlayerSpawner : public IPlayerSpawner {
public:
  GameObject* Instantiate(const std::string&, Vec3, float, int, Team) override { return nullptr; }
};

using PlayerSpawnerService = ContextService<IPlayerSpawner, NoPlayerSpawner>;

}  // namespace

IPlayerSpawner& IPlayerSpawner::Current() { return PlayerSpawnerService::Current(); }

void IPlayerSpawner::InstallCurrent(IPlayerSpawner* spawner) { PlayerSpawnerService::Install(spawner); }

}  // namespace brimhold
