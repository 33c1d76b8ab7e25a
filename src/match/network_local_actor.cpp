/*
 * Installs a source that asks the network service on every call, so joining or leaving a room
 * needs no reinstall.
 */
#include "match/network_local_actor.h"

#include "match/local_actor.h"
#include "platform/net/network_service.h"

namespace brimhold {

void InstallNetworkLocalActor() {
  NetworkService* net = &NetworkService::Instance();
  LocalActor::SetSource([net] { return net->InRoom() ? net->LocalActorNumber() : LocalActor::None; });
}

}  // namespace brimhold
