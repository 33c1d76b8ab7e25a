/*
 * Registers the client's scenes and builds what is in them. InstallMatchClient runs first: it
 * loads the map files, then registers one callback per scene, and each map's callback keeps its
 * loaded data. When a map scene loads, its callback hands that data to BuildMatchScene, which adds
 * the scenery, spawn points, managers and mode content as new objects. The map file is therefore
 * read once, while the objects are made again on each load. Settings and presentation come from
 * the client context at build time.
 */
#include "scenes/match_scene.h"

#include "equipment/weapon_templates.h"

#include <memory>

#include "content/animation_data_file.h"
#include "content/map_scene.h"
#include "damage/damage_manager.h"
#include "equipment/item_instantiator.h"
#include "match/game_manager.h"
#include "match/match_scene_names.h"
#include "match/network_local_actor.h"
#include "match/property_keys.h"
#include "match/room_properties.h"
#include "match/round_timer.h"
#include "menu/main_menu_flow.h"
#include "modes/flag_info.h"
#include "modes/mode_assets.h"
#include "modes/zone_collision.h"
#include "modes/zone_manager.h"
#include "net/async_object_manager.h"
#include "net/network_player_data_file.h"
#include "net/network_player_spawner.h"
#include "net/scene_prefab_pool.h"
#include "platform/context/client_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/templates.h"
#include "platform/log/log.h"
#include "platform/services/profanity_filter.h"
#include "scenes/game_mode_logic_manager.h"
#include "scenes/player_templates.h"
#include "scenes/profile_services.h"
#include "scenes/scene_presentation.h"
#include "shop/deploy_menu.h"
#include "voting/voting_objects.h"

namespace brimhold {
namespace {

// The match is exact and case-sensitive: "RGF" and "Marines" give a side, while "rgf" or an empty
// string gives Team::None.
Team SideOf(const std::string& team) {
  return team == "RGF" ? Team::RGF : team == "Marines" ? Team::Marines : Team::None;
}

void AddRoomProperties(const MapData& map) {
  auto* room = GameObject::Create("RoomProperties")->AddComponent<RoomProperties>();
  Transform& parent = room->transform();
  for (std::size_t i = 0; i < map.spawnPoints.size(); ++i) {
    GameObject* point = GameObject::Create("SpawnPoint " + std::to_string(i), &parent);
    point->transform().SetPosition(map.spawnPoints[i]);
    room->AllSpawnPoints.emplace_back(point);
  }
  // Groups refer to points by their index in map.spawnPoints. AllSpawnPoints has to be filled
  // first and in the same order, so that an index means the same point in both. An index past the
  // end is dropped: with 4 points, a group of {1, 3, 4} keeps points 1 and 3. A group may end up
  // with no points and still has its entry.
  for (const MapSpawnGroup& group : map.spawnGroups) {
    SpawnPointGroup& entry = room->spawnPointGroups.emplace_back();
    entry.PreferredTeam = SideOf(group.team);
    for (std::size_t index : group.points)
      if (index < room->AllSpawnPoints.size()) entry.SpawnPoints.push_back(room->AllSpawnPoints[index]);
  }
  room->MinimumSpawnDistanceFromEnemies = map.minimumSpawnDistance;
  room->MaximumSpawnDistanceFromEnemies = map.maximumSpawnDistance;
  GameObject* camera = GameObject::Create("RoomCamera");
  camera->transform().SetPositionAndRotation(map.overviewCamera.position, map.overviewCamera.rotation);
  room->roomCamera = camera;
  GameObject* rig = GameObject::Create("LocalPlayer");
  rig->SetActive(false);
  room->LocalPlayer = rig;
}

void AddModeContent(const MapData& map) {
  auto* content = GameObject::Create("GameModeLogicManager")->AddComponent<GameModeLogicManager>();
  GameObject* flagBases = GameObject::Create("FlagBases", &content->transform());
  for (const MapFlagBase& base : map.flagBases) {
    GameObject::Create("FlagBase " + base.team, &flagBases->transform())->transform().SetPosition(base.position);
    // The flag is a sibling of its base, not a child, so moving the flag leaves the base where it
    // is. Both start at the same position.
    GameObject* flag = GameObject::Create("Flag " + base.team, &flagBases->transform());
    flag->transform().SetPosition(base.position);
    flag->AddComponent<FlagInfo>(SideOf(base.team));
  }
  // Only the FlagBases root is listed, which covers the bases and flags below it. The zone objects
  // made next are not in modeObjects, so the mode switch does not reach them.
  content->modeObjects.push_back({{GameMode::CTF}, flagBases});
  GameObject::Create("Zone")->AddComponent<ZoneCollision>(map.playArea);
  GameObject::Create("ZoneManager")->AddComponent<ZoneManager>();
}

}  // namespace

MatchSceneSettings& MatchSceneSettings::Current() { return ClientContext::Current().Get<MatchSceneSettings>(); }

void BuildPersistentScene() {
  // The catalogue lives for the whole run, across every round's scene load.
  if (GameObject* inventory = Instantiate(InventoryTemplateName, Vec3{}, Quat::Identity()))
    DontDestroyOnLoad(inventory);
}

void BuildMatchScene(const MapData& map) {
  const MatchSceneSettings& settings = MatchSceneSettings::Current();
  BuildMapScene(map);
  AddRoomProperties(map);
  GameObject* managerObject = GameObject::Create("GameManager");
  managerObject->AddComponent<GameManager>()->modeLogics = MakeModeLogics();
  AddVotingObjects();
  GameObject::Create("RoundTimer")->AddComponent<RoundTimer>();
  GameObject::Create("DamageManager")->AddComponent<DamageManager>()->HitsSound = {{"Hit 1"}, {"Hit 2"}, {"Hit 3"}};
  GameObject::Create("ItemInstantiator")->AddComponent<ItemInstantiator>();
  AddModeContent(map);
  GameObject::Create("RespawnGameModeBase")->AddComponent<RespawnGameModeBase>();
  // Read at each build, so a changed setting takes effect with the next match scene, not in the
  // one already running.
  GameObject::Create("DeployMenu")->AddComponent<DeployMenu>()->autoDeploy = settings.autoDeploy;
  GameObject::Create("AsyncObjectManager")->AddComponent<AsyncObjectManager>();
  GameObject::Create("ProfileSaveTriggers")->AddComponent<ProfileSaveTriggers>();
  // An empty AddToMatch is skipped, since calling an empty std::function throws. It runs last,
  // when the objects above already exist.
  if (const auto& present = ScenePresentation::Current().AddToMatch) present();
}

// Only the maps decide the result: missing player sync settings or animation data are logged and
// the client carries on. The remaining services are installed even when no map loaded and false is
// returned.
bool InstallMatchClient(const std::string& dataFolder) {
  SceneManager& scenes = SceneManager::Current();
  scenes.RegisterScene(std::string(StartupSceneName),
                       [](Scene&) { GameObject::Create("Startup")->AddComponent<StartupFlow>(); });
  scenes.RegisterScene(std::string(PersistentSceneName), [](Scene&) { BuildPersistentScene(); });
  scenes.RegisterScene(std::string(PropertyKeys::MainMenuSceneName),
                       [](Scene&) { GameObject::Create("MainMenu")->AddComponent<MainMenuFlow>(); });
  bool anyMap = false;
  for (std::string_view name : MapNames) {
    // Each name in MapNames needs a file name from MapFileName, because the result is dereferenced
    // directly.
    MapLoadResult loaded = LoadMapData(dataFolder + "/maps/" + std::string(*MapFileName(name)));
    if (!loaded.map) continue;
    // The callback outlives this loop pass, so it shares ownership of the map, and copies of the
    // callback share one MapData. It is const so that one build cannot change what the next load
    // sees.
    auto map = std::make_shared<const MapData>(std::move(*loaded.map));
    scenes.RegisterScene(std::string(name), [map](Scene&) { BuildMatchScene(*map); });
    anyMap = true;
  }
  if (!InstallNetworkPlayerData(dataFolder)) LogError("Player sync settings kept at their defaults");
  if (!InstallAnimationData(dataFolder)) LogError("Bodies and weapons kept at rest: no animation data");
  RegisterPlayerTemplates();
  ScenePrefabPool::InstallCurrent();
  NetworkPlayerSpawner::InstallCurrent();
  InstallNetworkLocalActor();
  InstallProfileServices();
  ProfanityFilter::InstallCurrent(ProfanityFilter::Load(dataFolder + "/profanity.json"));
  if (!anyMap) LogError("No map could be read from " + dataFolder + "/maps");
  return anyMap;
}

}  // namespace brimhold
