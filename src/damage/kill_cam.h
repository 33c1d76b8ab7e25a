#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/task.h"

namespace brimhold {

class GameObject;

// The camera on the local player's ragdoll: after WaitSeconds seconds it leaves the body and
// orbits the killer at `distance`, pulled in by walls; a swipe turns it, "Jump" cycles
// through the other players when canSpectate. It goes with the ragdoll at respawn. The
// killer is found by actor number in the player registry, so a renamed killer or two
// players of one name are told apart.
class KillCam : public Component {
public:
  Handle<GameObject> target;
  std::string TagTargets = "Enemy";
  float distance = 10;
  std::vector<Handle<GameObject>> OtherList;
  int Follow = -1;  // the killer's actor number
  Handle<GameObject> defaultTransform;
  float xSpeed = 120;
  float yMaxLimit = 80;
  float yMinLimit = -20;
  float ySpeed = 120;
  float cameraStickiness = 5;
  bool canSpectate = true;
  bool SmoothMovement = true;
  float minDistance = 2;
  float SpeedSmooth = 5;
  float WaitSeconds = 0;
  int CurrentOther = 0;
  bool isSearch = false;
  bool isWait = false;
  float x = 30;
  float y = 30;
  bool invertX = false;
  bool invertY = false;
  float sensitivity = 35;
  float hitDistance = 0;

  void SetTarget(int killerActor);
  static float ClampAngle(float angle, float min, float max);
  // The actor number of the player being watched, or 0 while it watches no player.
  int WatchedActor() const;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void RefreshWatchList();
  void Refresh();
  Task DetachAfterWait();
  void Detach();
  void Turn(float dt);
  void Orbit(const GameObject& around, float dt);
  void ChooseTarget();

  TaskHandle wait_;
};

// The killer's object on this client: the body of the player with that actor number.
GameObject* PlayerObjectOf(int actor);

}  // namespace brimhold
