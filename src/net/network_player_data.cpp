/*
 * Holds one settings object per client context and builds a player's runtime data over the
 * settings it is handed.
 */
#include "net/network_player_data.h"

#include "net/network_player_runtime_data.h"
#include "platform/context/client_context.h"

namespace brimhold {
namespace {

struct CurrentNetworkPlayerData {
  std::shared_ptr<NetworkPlayerData> data = std::make_shared<NetworkPlayerData>();
};

}  // namespace

const std::shared_ptr<NetworkPlayerData>& NetworkPlayerData::Current() {
  return ClientContext::Current().Get<CurrentNetworkPlayerData>().data;
}

// Assigns into the existing object instead of replacing the pointer, because runtime data made
// earlier may hold that same object.
void NetworkPlayerData::InstallCurrent(NetworkPlayerData data) {
  *ClientContext::Current().Get<CurrentNetworkPlayerData>().data = data;
}

std::unique_ptr<NetworkPlayerRuntimeData> CreateRuntimeData(const std::shared_ptr<const NetworkPlayerData>& data,
                                                            NetworkPlayerAccessors accessors, int sendRate) {
  // The cache length is read once here, so a later install does not resize it.
  return std::make_unique<NetworkPlayerRuntimeData>(data, std::move(accessors), data->CacheSize, sendRate);
}

}  // namespace brimhold
