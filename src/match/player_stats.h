#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "match/team.h"
#include "platform/engine/component.h"

namespace brimhold {

class GameObject;
class RoomMember;

// A player's record on this client: whose object it is, on which side it spawned and the
// ammunition last reported for it. Each record is listed in Instances() of its client by
// its owner's actor number from the object's instantiation until the object goes.
class PlayerStats : public Component {
public:
  static constexpr const char* LocalTag = "Player";
  static constexpr const char* RemoteTag = "Enemy";
  static constexpr const char* OutOfBoundsTag = "Bounds";
  static constexpr int StartBulletsInWeapon = 31;
  static constexpr int StartSpareAmmo = 155;

  int actorNumber = 0;
  Team team = Team::None;
  int BulletsInWeapon = StartBulletsInWeapon;
  int SpareAmmo = StartSpareAmmo;

  bool IsLocal() const;
  bool IsMine() const { return LocalPlayer() == this; }
  int PlayerID() const { return actorNumber; }
  // The room member with this record's actor number, or null once it left.
  const RoomMember* Owner() const;

  // The networked object was made for `actor`: a record already listed for that actor is
  // logged, its object destroyed and its entry replaced by this one.
  void Register(int actor, bool mine, Team spawnTeam);
  void SetAmmo(int bulletsLeft, int totalBullets);

  // The local player's record, or null while it has none.
  static PlayerStats* LocalPlayer();
  // The listed records of the current client by actor number.
  static const std::map<int, Handle<PlayerStats>>& Instances();
  // Drops entries whose object is gone, then gives the rest.
  static const std::map<int, Handle<PlayerStats>>& GetAllLivingPlayers();
  static std::vector<PlayerStats*> GetAllPlayerObjects();
  static PlayerStats* Find(int actor);
  // The record on that object; null for none.
  static PlayerStats* GetInstance(const GameObject* node);

protected:
  void OnDisable() override;
};

}  // namespace brimhold
