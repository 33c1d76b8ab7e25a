#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/net/net_callbacks.h"
#include "platform/net/room_types.h"
#include "platform/net/value.h"

namespace brimhold {

// Sends one of the game's network events reliably with the raiser's prepared options. In
// offline mode nothing is sent: the raiser's own handler is called at once with the local
// actor number as sender.
bool SendNetworkEvent(std::uint8_t code, const Value& payload, const RaiseEventOptions& options,
                      const EventCallback& ownHandler);

// Receivers check a payload's exact shape before acting on it. Each check returns the
// payload's contents when it fits; otherwise it logs the corrupt event and returns null.
const ValueArray* ExpectArrayPayload(std::uint8_t code, const Value& payload, std::size_t length, std::int32_t sender);
const PropertyTable* ExpectTablePayload(std::uint8_t code, const Value& payload,
                                        std::initializer_list<PropertyKey> keys, std::int32_t sender);

}  // namespace brimhold
