/*
 * Keeps the pointer to the local networked player in the client context, so contexts do not share
 * a player and a fresh one has none.
 */
#include "weapons/local_weapon_player.h"

#include "platform/context/client_context.h"

namespace brimhold {
namespace {

struct LocalWeaponPlayerState {
  ILocalWeaponPlayer* player = nullptr;
};

}  // namespace

ILocalWeaponPlayer* ILocalWeaponPlayer::Current() {
  return ClientContext::Current().Get<LocalWeaponPlayerState>().player;
}

void ILocalWeaponPlayer::InstallCurrent(ILocalWeaponPlayer* player) {
  ClientContext::Current().Get<LocalWeaponPlayerState>().player = player;
}

}  // namespace brimhold
