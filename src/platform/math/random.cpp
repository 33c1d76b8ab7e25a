#include "platform/math/random.h"

#include <chrono>
#include <cstdint>
#include <exception>

#include "platform/context/client_context.h"
#include "platform/math/scalar.h"

namespace brimhold {
namespace {

struct CurrentRandom {
  std::unique_ptr<RandomSource> source;
};

// The top 24 bits of a draw fill a float's mantissa exactly.
constexpr std::uint32_t kValueSteps = (1u << 24) - 1;

// The system's entropy; the clock when the system has none to give.
std::uint32_t EntropySeed() {
  try {
    return std::random_device{}();
  } catch (const std::exception&) {
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

}  // namespace

SeededRandom::SeededRandom() : engine_(EntropySeed()) {}

// The distributions are written out rather than taken from <random>, whose results differ
// between standard libraries; replays and tests need the same numbers everywhere.
int SeededRandom::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Reject the top partial block of the engine's range so every value is equally likely.
  const std::uint64_t draws = std::uint64_t{1} << 32;
  const std::uint64_t limit = draws - draws % span;
  std::uint64_t draw;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float SeededRandom::Range(float min, float max) {
  // Rounding of min + (max − min) may land a hair outside the range; keep the promise.
  const float value = min + (max - min) * Value();
  return min <= max ? Clamp(value, min, max) : Clamp(value, max, min);
}

float SeededRandom::Value() { return static_cast<float>(engine_() >> 8) / static_cast<float>(kValueSteps); }

RandomSource& RandomSource::Current() {
  auto& current = ClientContext::Current().Get<CurrentRandom>();
  if (!current.source) current.source = std::make_unique<SeededRandom>();
  return *current.source;
}

void RandomSource::InstallCurrent(std::unique_ptr<RandomSource> source) {
  ClientContext::Current().Get<CurrentRandom>().source = std::move(source);
}

}  // namespace brimhold
