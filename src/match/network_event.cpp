/*
 * Sends the game's events and checks the shape of received table payloads.
 */
#include "match/network_event.h"

#include "platform/net/net_connection.h"
#include "platform/net/net_messaging.h"
#include "platform/net/net_room.h"
#include "util/log_utils.h"

namespace brimhold {

bool SendNetworkEvent(std::uint8_t code, const Value& payload, const RaiseEventOptions& options,
                      const EventCallback& ownHandler) {
  if (NetConnection::Current().OfflineMode()) {
    // Runs inside this call, so the raiser's state must be ready before it sends. Without a
    // handler the result is still true.
    if (ownHandler) ownHandler(code, payload, NetRoom::Current().LocalActorNumber());
    return true;
  }
  return NetMessaging::Current().RaiseEvent(code, payload, options);
}

const PropertyTable* ExpectTablePayload(std::uint8_t code, const Value& payload,
                                        std::initializer_list<PropertyKey> keys, std::int32_t sender) {
  const PropertyTable* table = payload.As<PropertyTable>();
  bool fits = table != nullptr;
  // Testing `fits` first keeps a null table from being dereferenced. Only the presence of the keys
  // is checked; value types are left to the caller.
  for (const PropertyKey& key : keys) fits = fits && table->Contains(key);
  if (fits) return table;
  utility::LogCorruptNetworkEvent(code, payload, sender);
  return nullptr;
}

}  // namespace brimhold
