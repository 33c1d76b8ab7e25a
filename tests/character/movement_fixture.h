#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "character/player_movement.h"
#include "content/map_scene.h"
#include "damage/fall_damage.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/engine_fixture.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/components/physics_scene.h"

namespace brimhold::testing {

// Takes the fall damage the player's movement hands out.
class FallDamageLog final : public damage::IFallDamageReceiver {
public:
  void TakeFallDamage(float amount) override { amounts.push_back(amount); }
  std::vector<float> amounts;
};

// A client with one of the game's maps loaded and a local player rig: the body with the
// capsule, the rig with the movement, footsteps and a sound source, and the camera holder.
class MovementTest : public EngineTest {
protected:
  MovementTest() {
    RegisterMapScenes(std::string(BRIMHOLD_SOURCE_DIR) + "/data/maps");
    damage::InstallLocalFallDamageReceiver(&fallDamage_);
  }
  ~MovementTest() override { damage::InstallLocalFallDamageReceiver(nullptr); }

  void LoadMap(std::string_view name) {
    world_.scenes.LoadScene(std::string(name));
    map_ = *LoadMapData(std::string(BRIMHOLD_SOURCE_DIR) + "/data/maps/" + std::string(*MapFileName(name))).map;
  }

  // A player standing (after a short drop) at the feet position, turned by yaw degrees.
  PlayerMovement* Spawn(Vec3 feet, float yawDegrees = 0) {
    body_ = GameObject::Create("Player");
    body_->transform().SetPositionAndRotation(feet + Vec3{0, 1.02f, 0}, Quat::Euler(0, yawDegrees, 0));
    body_->AddComponent<CharacterController>();
    GameObject* rig = GameObject::Create("Rig", &body_->transform());
    GameObject* holder = GameObject::Create("CameraHolder", &rig->transform());
    holder->transform().localPosition = {0, 0.7f, 0};
    auto* source = rig->AddComponent<AudioSource>();
    rig->AddComponent<FootSteps>()->ConcreteSounds = {{"step-a"}, {"step-b"}};
    movement_ = rig->AddComponent<PlayerMovement>();
    movement_->cameraHolder = holder;
    movement_->jump = source;
    movement_->jumpSound = {"jump"};
    movement_->landSound = {"land"};
    return movement_;
  }

  void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  // Presses and releases a button before the next frame.
  void Tap(InputAction button) {
    input_.PressButton(button);
    input_.ReleaseButton(button);
  }

  Vec3 Position() const { return body_->transform().position(); }
  float HorizontalSpeed() const { return std::hypot(movement_->Velocity().x, movement_->Velocity().z); }

  int Played(std::string_view clip) const {
    int count = 0;
    for (const PlayedSound& sound : audio().Played())
      if (sound.clip == clip) ++count;
    return count;
  }
  static RecordingAudioOutput& audio() { return static_cast<RecordingAudioOutput&>(AudioOutput::Current()); }

  static float YawTowards(Vec3 from, Vec3 to) { return std::atan2(to.x - from.x, to.z - from.z) * Rad2Deg; }

  VirtualInput& input_ = VirtualInput::Current();
  FallDamageLog fallDamage_;
  MapData map_;
  GameObject* body_ = nullptr;
  PlayerMovement* movement_ = nullptr;
};

}  // namespace brimhold::testing
