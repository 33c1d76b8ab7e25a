#pragma once

#include <string>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/physics/components/collider.h"
#include "recording_body_part.h"
#include "weapons/local_bullet.h"
#include "weapons/projectile_pools.h"
#include "weapons/projectile_templates.h"

namespace brimhold::testing {

// A range along +z from the origin: thin boards of a material and hit boxes at chosen
// distances.
inline constexpr float BoardThickness = 0.02f;

// A board whose near face is `distance` metres down the range.
inline GameObject* Board(float distance, const std::string& tag, float width = 4) {
  GameObject* board = GameObject::Create("Board " + tag);
  board->tag = tag;
  board->transform().SetPosition({0, 0, distance + BoardThickness / 2});
  board->AddComponent<Collider>(ColliderShape::Box({width, width, BoardThickness}));
  return board;
}

inline RecordingBodyPart* Target(float distance, float width = 4) {
  return Board(distance, "BodyPart", width)->AddComponent<RecordingBodyPart>();
}

// Bullets fired down the range.
class ShootingRange : public EngineTest {
protected:
  ShootingRange() { RegisterProjectileTemplates(); }

  LocalBullet* Fire(float damage, float penetration = 1, float speed = 600, float lifeTime = 1) {
    GameObject* object = SpawnPooled("LocalBullet", Vec3::Zero(), Quat::Identity());
    auto* bullet = object->GetComponent<LocalBullet>();
    LocalProjectileInfo info({}, {}, speed, 7, damage, 15, penetration);
    info.LifeTime = lifeTime;
    flightTime_ = bullet->SetUp(info);
    return bullet;
  }

  // Frames until the game time has passed `seconds` more.
  void Wait(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  float flightTime_ = 0;
};

}  // namespace brimhold::testing
