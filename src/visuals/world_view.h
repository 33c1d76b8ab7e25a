#pragma once

#include "platform/engine/registration.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/event_slot.h"
#include "platform/engine/handle.h"
#include "platform/render/renderer.h"
#include "rules/map_data.h"
#include "visuals/effects.h"
#include "visuals/first_person_view.h"
#include "visuals/shape_meshes.h"

namespace brimhold {

class NetworkPlayer;
class Weapon;

// The match as this client sees it, drawn each frame: the loaded map's scenery (merged once
// when its scene appears), the other players posed from their streams, the local player's
// arms and weapon, and the shot effects. The camera is the local player's eyes while it
// lives, else the room's overview camera.
class WorldView {
public:
  WorldView(Renderer& renderer, std::string mapsFolder);
  ~WorldView();
  WorldView(const WorldView&) = delete;
  WorldView& operator=(const WorldView&) = delete;

  // The frame from the current camera, with the local player's arms when it is the eyes.
  void Draw(int width, int height);
  // The frame from any camera, without arms.
  void DrawFrom(const Camera& camera, int width, int height) { DrawScene(camera, width, height, false); }

  Camera CurrentCamera() const;
  ShotEffects& effects() { return effects_; }
  SceneLighting lighting;

private:
  bool SeeingThroughEyes() const;
  void DrawScene(const Camera& camera, int width, int height, bool firstPerson);
  void FollowMap();
  void AddPlayer(const NetworkPlayer& player);
  void AddFirstPerson(const Camera& camera);
  bool LookingThroughScope() const;
  void OnLocalShot(const Camera& camera);
  void ShowShot(Vec3 from, Vec3 direction, Quat rotation);
  void NoteRemoteShots(const NetworkPlayer& player);

  Renderer& renderer_;
  ShapeMeshes meshes_;
  std::string mapsFolder_;
  std::optional<MapData> map_;
  ShotEffects effects_;
  FirstPersonPose firstPerson_;
  int pendingShots_ = 0;
  std::map<int, int> remoteShotsSeen_;  // by owner actor: the weapon model's shot count
  std::vector<ModelPart> parts_;
  Handle<Weapon> drawn_;
  Registration drawWeapon_, fireWeapon_;
};

}  // namespace brimhold
