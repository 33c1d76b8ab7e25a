#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/game_mode.h"
#include "match/game_mode_logic_base.h"
#include "match/local_player_state.h"
#include "match/round_state.h"
#include "match/team.h"
#include "match/weapon_loadout.h"
#include "platform/engine/component.h"
#include "platform/engine/registration.h"
#include "platform/net/callback_list.h"
#include "platform/net/net_callbacks.h"

namespace brimhold {

// The controller of a match on one client: which mode logic runs, the local player's
// networked object, deaths, the change to the next round and the reactions to the
// network's connection and room callbacks. One per match scene.
class GameManager : public Component, public NetCallbacks {
public:
  static GameManager* Instance();

  // The authored logic assets, one per mode.
  std::vector<std::shared_ptr<GameModeLogicBase>> modeLogics;

  LocalPlayerState State = LocalPlayerState::NOT_SPAWNED;
  Handle<GameObject> Player;
  bool IsAlive() const { return State == LocalPlayerState::PLAYING; }

  // The room's "GameMode"; FFA when absent.
  static GameMode CurrentGameMode();
  // Master client only.
  static void SetNewGameMode(GameMode mode);
  static void SetNewScene(const std::string& scene);
  // The room's scene names, kept until a room is joined.
  static std::vector<std::string> GetRoomScenes();
  static void ClearRoomScenes();

  // The current logic, resolved from the room on first use; null when no asset matches.
  GameModeLogicBase* CurrentGameModeLogic();
  GameModeLogicBase* GetGameModeLogic(GameMode mode);
  std::string GetGameModeName();

  void SetupNextRound(GameMode mode, const std::string& nextScene);
  void OnPlayerDeath(int victim, int killer, bool headshot, int weapon);
  void SpawnPlayer(float health, int weapon, Team team);
  void DestroyPlayer();

  int GetSpawnWeapon();
  std::vector<WeaponLoadout> GetWeaponLoadout();
  std::string GetWinner();
  bool CanChangeTeams();
  bool HasTeams();
  bool UseDeployMenu();
  bool CanDeploy();
  bool CanRespawn();
  PlayerTeam* ChangeTeam();
  bool IsInGameMode(Team team);

  // network callbacks
  void OnPlayerEnteredRoom(const RoomMember& player) override;
  void OnPlayerLeftRoom(const RoomMember& player) override;
  void OnMasterClientSwitched(const RoomMember& master) override;
  void OnJoinedRoom() override;
  void OnDisconnected(DisconnectCause cause) override;
  void OnLeftRoom() override;
  void OnRoomPropertiesUpdate(const PropertyTable& changed) override;
  static bool CountdownAfter(const PropertyTable& changed);

protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

private:
  // The current logic, or null after logging that the operation found none.
  GameModeLogicBase* LogicFor(const char* operation);
  // The logic's answer, or the neutral value when there is no logic.
  template <class R, class Question> R Ask(const char* operation, R neutral, Question question) {
    GameModeLogicBase* logic = LogicFor(operation);
    return logic ? R(question(*logic)) : neutral;
  }
  void BecomeCurrent(GameModeLogicBase& logic);
  void SwitchGameMode(GameMode newMode);
  void KillLocalPlayer();
  void ActivateQueue();
  void OnLocalSpawn(int playerID, bool isLocal);
  void OnPhase(RoundState state);
  void OfferReconnect();
  static void ReturnToMainMenu();

  GameModeLogicBase* currentGameModeLogic_ = nullptr;
  float audioVolume_ = 0;
  bool rejoin_ = false;
  bool metVolume_ = false;
  Registration spawnListener_, phaseListener_;
  Registration callbacks_;
};

}  // namespace brimhold
