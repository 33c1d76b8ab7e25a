// Feeds arbitrary bytes to the wire decoder. Besides not crashing, an accepted message must
// encode back to exactly the same bytes: the format has one encoding per value, so anything
// else means the decoder accepted something it should not have, or lost part of it.
// The same bytes go to the stream entry decoder, whose quantised shapes have no such single
// encoding: an entry it accepts must only encode again without a fault, and a delta must
// apply or be refused.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/net/protocol/stream_codec.h"
#include "platform/net/protocol/stream_delta.h"
#include "platform/net/wire/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brimhold;
  const std::span<const std::uint8_t> input(data, size);
  {
    wire::Reader reader(input);
    protocol::StreamEntry entry;
    protocol::ReadStreamEntry(reader, entry);
    if (reader.Ok()) {
      wire::Writer writer;
      if (entry.form == protocol::StreamForm::Delta) {
        protocol::WriteDeltaEntry(writer, entry.viewId, entry.deltaAge, entry.lanes);
        // Against a base of its own kind, applied or refused, never worse.
        protocol::StreamLanes base;
        base.kind = entry.lanes.kind;
        if (const auto now = protocol::ApplyStreamDelta(base, entry.lanes)) (void)protocol::StreamRecordValues(*now);
      } else {
        protocol::WriteStreamEntry(writer, entry.viewId, entry.Values());
      }
      if (!writer.Ok()) std::abort();
    } else if (reader.Error().empty()) {
      std::abort();
    }
  }
  std::string error;
  const std::optional<Value> value = wire::Decode(input, &error);
  if (!value) {
    if (error.empty()) std::abort();  // a refusal must say why
    return 0;
  }
  std::string encodeError;
  const std::optional<std::vector<std::uint8_t>> again = wire::TryEncode(*value, &encodeError);
  if (!again || !std::equal(again->begin(), again->end(), input.begin(), input.end())) {
    std::fprintf(stderr, "decoded value does not encode back to its input: %s\n", encodeError.c_str());
    std::abort();
  }
  (void)value->ToString();
  return 0;
}
