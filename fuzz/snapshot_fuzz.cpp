// Feeds arbitrary bytes to the legacy snapshot reader and its mapping to a profile. Besides
// not crashing or allocating past the reader's bounds, a refusal must say why.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/services/nrbf_reader.h"
#include "profile/legacy_snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brimhold;
  const std::span<const std::uint8_t> input(data, size);
  std::string error;
  if (!nrbf::Read(input, &error) && error.empty()) std::abort();
  error.clear();
  if (const auto bundle = ReadLegacySnapshot(input, &error)) {
    (void)SaveDataBundle::ToJson(*bundle);
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
