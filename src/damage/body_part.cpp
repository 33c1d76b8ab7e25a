/*
 * Turns a bullet's hit on one hit box into scaled damage sent through the DamageManager, with the
 * player's handler and net object looked up in the parents and cached.
 */
#include "damage/body_part.h"

#include "damage/damage_manager.h"
#include "damage/player_damage_handler.h"
#include "match/hud_feedback.h"
#include "match/net_object.h"
#include "platform/engine/game_object.h"
#include "platform/net/net_room.h"

namespace brimhold {

NetObject* BodyPart::View() {
  // Looked up again while the handle is empty, so a part without such a parent yet finds it later.
  if (!view_) view_ = gameObject().GetComponentInParent<NetObject>();
  return view_.Get();
}

damage::PlayerDamageHandler* BodyPart::Handler() {
  if (!damageManager_) damageManager_ = gameObject().GetComponentInParent<damage::PlayerDamageHandler>();
  return damageManager_.Get();
}

void BodyPart::Damage(float damage, int weaponID, const Vec3& origin, const Vec3&) {
  damage::PlayerDamageHandler* handler = Handler();
  NetObject* view = View();
  DamageManager* manager = DamageManager::Instance();
  if (!handler || !view || !manager || !handler->CanDamage() || handler->Dead()) return;
  // Only hit boxes flash the marker: an explosion's damage does not.
  if (IHudFeedback* hud = IHudFeedback::Current()) hud->AddHit(transform().position());
  const RoomMember* owner = NetRoom::Current().FindPlayer(view->OwnerActor());
  // The multiplier is applied here: at 2, a damage of 30 is sent as 60.
  manager->SyncPlayerDamage(Scaled(damage), owner, weaponID, origin, partOfHead);
}

}  // namespace brimhold
