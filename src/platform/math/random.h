#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace brimhold {

// Where the game's random draws come from. Each client context has its own current
// source, so a test or a bot run can install a seeded one and replay the same draws.
class RandomSource {
public:
  virtual ~RandomSource() = default;

  // A whole number in [min, maxExclusive); min when the range is empty.
  virtual int Range(int min, int maxExclusive) = 0;
  // A number in [min, max], both ends included.
  virtual float Range(float min, float max) = 0;
  // A number in [0, 1], both ends included.
  virtual float Value() = 0;

  // The source of the current client context; seeded from the system's entropy until one
  // is installed.
  static RandomSource& Current();
  // Replaces the current context's source; null installs a fresh entropy-seeded one.
  static void InstallCurrent(std::unique_ptr<RandomSource> source);
};

// Mersenne Twister draws: the same seed gives the same sequence on every platform.
class SeededRandom final : public RandomSource {
public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
  // Seeded from the system's entropy.
  SeededRandom();

  int Range(int min, int maxExclusive) override;
  float Range(float min, float max) override;
  float Value() override;

private:
  std::mt19937 engine_;
};

}  // namespace brimhold
