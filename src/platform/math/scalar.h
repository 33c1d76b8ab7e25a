#pragma once

#include <type_traits>

namespace brimhold {

// Scalar helpers in the conventions the game's formulas are written in: angles in degrees,
// interpolation factors clamped to 0..1 unless the name says Unclamped.

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

// The type comes from the value alone, so Clamp(speed, 0, 1) works for a float speed.
template <class T> constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
  static_assert(std::is_arithmetic_v<T>);
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Where value lies between a and b, clamped to 0..1; 0 when a == b (no range to measure).
constexpr float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

// Cubic ease (3t² − 2t³) from `from` to `to`, t clamped to 0..1.
constexpr float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = t * t * (3.0f - 2.0f * t);
  return LerpUnclamped(from, to, t);
}

// 1 for zero and positive values, −1 for negative ones: a zero still gives a direction.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// Moves current toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);

// Wraps t into 0..length (t − floor(t / length) × length); 0 when length is not positive.
float Repeat(float t, float length);

// Goes up from 0 to length and back down as t grows; 0 when length is not positive.
float PingPong(float t, float length);

// The shortest signed turn from current to target, in degrees, in −180..180.
float DeltaAngle(float current, float target);

// Equality within a relative tolerance of one part in a million (and a tiny absolute floor,
// so values very close to zero compare equal only to values even closer).
bool Approximately(float a, float b);

// Classic 2D gradient noise, smooth and deterministic, in 0..1 (0.5 on every integer
// lattice point). A value that is not finite gives 0.5.
float PerlinNoise(float x, float y);

}  // namespace brimhold
