#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "platform/net/net_callbacks.h"
#include "platform/net/room_types.h"
#include "platform/net/value.h"
#include "platform/net/value_record.h"
#include "util/log_utils.h"

namespace brimhold {

// Sends one of the game's network events reliably with the raiser's prepared options. In
// offline mode nothing is sent: the raiser's own handler is called at once with the local
// actor number as sender.
bool SendNetworkEvent(std::uint8_t code, const Value& payload, const RaiseEventOptions& options,
                      const EventCallback& ownHandler);

// Receivers check a payload's exact shape before acting on it. Each check returns the
// payload's contents when it fits; otherwise it logs the corrupt event and returns nothing.
template <class Record>
std::optional<Record> ExpectRecordPayload(std::uint8_t code, const Value& payload, std::int32_t sender) {
  std::optional<Record> record = ReadRecordValue<Record>(payload);
  if (!record) utility::LogCorruptNetworkEvent(code, payload, sender);
  return record;
}
const PropertyTable* ExpectTablePayload(std::uint8_t code, const Value& payload,
                                        std::initializer_list<PropertyKey> keys, std::int32_t sender);

}  // namespace brimhold
