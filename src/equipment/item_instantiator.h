#pragma once

#include "platform/engine/registration.h"

#include <cstdint>
#include <optional>

#include "equipment/kit_type.h"
#include "platform/engine/component.h"
#include "platform/math/vec3.h"
#include "platform/net/room_types.h"
#include "platform/net/value.h"

namespace brimhold {

// What a DeployKit event carries: where the kit starts, the force it is thrown with, its kind.
struct DeployKitData {
  Vec3 position;
  Vec3 force;
  KitType type = KitType::Medic;
};

// The payload's kit, when it reads whole as a DeployKitEvent with a finite start and force
// and a declared kit byte.
std::optional<DeployKitData> ReadDeployKit(const Value& payload);

// Drops kits on every client: a deployed kit is raised to all players (the thrower too) as
// event 4, and each client spawns the kit locally from its pool, thrown with the given force.
// Kits are local objects on every client, recycled a while after they land.
class ItemInstantiator : public Component {
public:
  static constexpr float KitLifetime = 60;  // seconds

  const char* AmmoKit = "AmmoKit";
  const char* MedKit = "MedKit";

  static ItemInstantiator* Instance();

  void DeployItem(Vec3 position, Vec3 force, KitType type);

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender);
  void OnDeployKit(const Value& payload, std::int32_t sender);

  RaiseEventOptions options_;
  Registration events_;
};

// Registers the kit templates "MedKit" and "AmmoKit" of the current client.
void RegisterKitTemplates();

}  // namespace brimhold
