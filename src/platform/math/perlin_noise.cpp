#include <cmath>
#include <cstdint>

#include "platform/math/scalar.h"

namespace brimhold {
namespace {

// The lattice repeats every 65536 cells, which keeps the cell index exact for any input.
constexpr float kLatticePeriod = 65536.0f;

std::uint32_t CellIndex(float flooredCoordinate) {
  float wrapped = std::fmod(flooredCoordinate, kLatticePeriod);
  if (wrapped < 0.0f) wrapped += kLatticePeriod;
  return static_cast<std::uint32_t>(wrapped);
}

// A well-mixed hash of a lattice point picks its gradient, so no table is needed.
std::uint32_t HashCell(std::uint32_t cx, std::uint32_t cy) {
  std::uint32_t h = cx * 0x8da6b343u ^ cy * 0xd8163841u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// The dot product of the cell's gradient (one of eight directions) with the offset (dx, dy).
float Gradient(std::uint32_t hash, float dx, float dy) {
  switch (hash & 7u) {
    case 0:
      return dx + dy;
    case 1:
      return -dx + dy;
    case 2:
      return dx - dy;
    case 3:
      return -dx - dy;
    case 4:
      return dx;
    case 5:
      return -dx;
    case 6:
      return dy;
    default:
      return -dy;
  }
}

// Quintic fade, so the noise is smooth across cell borders.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const float fx = std::floor(x), fy = std::floor(y);
  const float dx = x - fx, dy = y - fy;
  const std::uint32_t cx = CellIndex(fx), cy = CellIndex(fy);
  const std::uint32_t nx = CellIndex(fx + 1.0f), ny = CellIndex(fy + 1.0f);

  const float bottom =
      LerpUnclamped(Gradient(HashCell(cx, cy), dx, dy), Gradient(HashCell(nx, cy), dx - 1.0f, dy), Fade(dx));
  const float top = LerpUnclamped(Gradient(HashCell(cx, ny), dx, dy - 1.0f),
                                  Gradient(HashCell(nx, ny), dx - 1.0f, dy - 1.0f), Fade(dx));
  const float noise = LerpUnclamped(bottom, top, Fade(dy));
  return Clamp01(0.5f + 0.5f * noise);
}

}  // namespace brimhold
