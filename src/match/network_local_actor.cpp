/*
 * Connects LocalActor to the current client's room.
 */
#include "match/network_local_actor.h"

#include "match/local_actor.h"
#include "platform/net/net_room.h"

namespace brimhold {

void InstallNetworkLocalActor() {
  // Taken outside the lambda, so the source stays bound to the installing client's room.
  const NetRoom* room = &NetRoom::Current();
  LocalActor::SetSource([room] { return room->InRoom() ? room->LocalActorNumber() : LocalActor::None; });
}

}  // namespace brimhold
