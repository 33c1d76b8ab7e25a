#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "bots/bot_aim.h"
#include "bots/bot_goals.h"
#include "bots/bot_senses.h"
#include "bots/explosive_use.h"
#include "bots/path_follower.h"
#include "bots/stuck_watch.h"
#include "bots/weapon_use.h"
#include "platform/engine/component.h"
#include "platform/engine/registration.h"
#include "platform/input/input_action.h"

namespace brimhold {

class NetworkPlayer;
class RandomSource;
class Weapon;

// Who a bot is across its lives: its skill and its own seeded draws.
struct BotProfile {
  BotSkill skill = BotSkill::Normal;
  std::uint32_t seed = 1;
  bool picksClass = true;  // chooses a class from the class lists before each spawn
};

// Plays the local player through the virtual input, where a person's stick, buttons and
// view go: it fights the nearest enemy it perceives (aim closing in after a reaction
// time, the weapon used as a person would) and otherwise walks to the goals of the mode,
// getting itself unstuck on the way.
class BotBrain : public Component {
public:
  static constexpr float FireWithinDegrees = 1.5f;

  // Sends the bot to a place, to walk to whenever it has nobody to fight; once there it
  // chooses its goals again.
  void GoTo(Vec3 position);
  // Where the bot is walking to; nullopt while it has no path.
  std::optional<Vec3> Destination() const { return path_.Goal(); }

protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

private:
  std::vector<Sighting> Others(std::vector<NetworkPlayer*>& players) const;
  bool InSight(Vec3 eye, const NetworkPlayer& other) const;
  void Fight(const Perception& seen, Vec3 eye, float dt);
  bool TakeCover(const Perception& seen, float dt);
  void Roam(Vec3 feet, float dt);
  void NewGoal(Vec3 feet);
  void Unstuck(Unstick step, Vec3 feet);
  void UseWeapon(std::optional<float> distance, bool onTarget, float dt);
  // The fight's target as the equipment slot sees it: the enemies round it, a carried flag.
  ExplosiveTarget SizeUp(const Perception& seen, float distance) const;
  // Where to aim at the target: above it, by the arc, with a launcher in hand.
  Vec3 AimPointFor(Vec3 eye, Vec3 target) const;
  void Draw(BotArm arm);
  void Walk(MoveAxes axes);
  // Turns by the stick as far as one frame allows toward the wanted turn.
  void Steer(float yaw, float pitch);
  void Tap(InputAction button);
  void Hold(InputAction button, bool held);
  float Yaw() const;
  float Pitch() const;

  const BotProfile* profile_ = nullptr;
  RandomSource* random_ = nullptr;
  std::optional<BotAim> aim_;
  std::optional<BotReaction> reaction_;
  PathFollower path_;
  StuckWatch stuck_;
  TriggerFinger trigger_;
  std::optional<BotGoal> goal_;
  std::optional<Vec3> heard_;
  std::optional<Vec3> lastGoal_;  // where the bot was going before a fight
  std::optional<Vec3> cover_;
  float coverAge_ = 0;
  std::optional<ExplosiveTarget> explosiveTarget_;
  float holdLeft_ = 0;
  float strafeLeft_ = 0;
  float strafeSide_ = 1;
  float modeTapWait_ = 0;
  int targetActor_ = 0;
  std::vector<NetworkPlayer*> players_;
  std::vector<Sighting> sightings_;
};

// Makes the local player of the current client a bot: each spawned local player gets a
// brain, a bot that picks its class chooses one before every deploy, and it votes at each
// round end. Lasts while the registrations live.
std::vector<Registration> InstallBotBrain(BotProfile profile);

}  // namespace brimhold
