/*
 * Holds one random engine per client context, seeded from the system's random device until
 * SeedShuffle gives it a repeatable sequence.
 */
#include "util/shuffle.h"

#include "platform/context/client_context.h"

namespace brimhold::Utility {
namespace {

struct ShuffleRandomState {
  std::mt19937 engine{std::random_device{}()};
};

}  // namespace

std::mt19937& ShuffleRandom() { return ClientContext::Current().Get<ShuffleRandomState>().engine; }

void SeedShuffle(std::uint32_t seed) { ShuffleRandom().seed(seed); }

}  // namespace brimhold::Utility
