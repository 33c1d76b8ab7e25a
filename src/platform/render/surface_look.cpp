/*
 * Makes the look textures in code from hashed value noise. GenerateSurfaceTexture visits each
 * pixel, asks Pattern for the colour there and packs it into bytes. Pattern mixes Noise with the
 * stripes, seams or checks of a look, and Noise blends Hash values from the corners of a cell.
 * Nothing is stored between calls, so a look and size give the same pixels again.
 */
#include "platform/render/surface_look.h"

#include <algorithm>
#include <cmath>

namespace brimhold {
namespace {

// Unsigned arithmetic keeps the overflow of these products defined. The low 16 bits of the mixed
// value, divided by 65535, give 0 to 1 inclusive.
float Hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Smooth value noise that wraps every `period` cells, so the texture tiles.
float Noise(float x, float y, int period, int seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  const auto at = [&](int i, int j) {
    // The second modulo brings negative cells into range: with period 4, cell -1 becomes 3 and
    // cell 4 becomes 0.
    return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  // These weights have no slope at the cell edges, which hides the lattice; 0.25 becomes 0.15625
  // and 0.5 stays 0.5.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

struct Rgb {
  float r, g, b;
};

// u, v in 0..1 across the texture.
Rgb Pattern(SurfaceLook look, float u, float v) {
  // Scale and period match, so u = 1 falls on the same cells as u = 0; change both together or the
  // edges stop meeting.
  const float fine = Noise(u * 16, v * 16, 16, 1), coarse = Noise(u * 4, v * 4, 4, 2);
  switch (look) {
    case SurfaceLook::Concrete: {
      const float g = 0.55f + 0.15f * coarse + 0.12f * fine;
      return {g, g, g * 0.97f};
    }
    case SurfaceLook::Wood: {
      // Twelve whole waves fit along v, so the grain meets itself at the edge; the coarse noise
      // shifts it by up to 2.5 waves.
      const float grain = 0.5f + 0.5f * std::sin((v * 12 + coarse * 2.5f) * 6.2831853f);
      const float plank = std::fmod(u * 4, 1.0f) < 0.04f ? 0.6f : 1.0f;
      return {(0.55f + 0.2f * grain) * plank, (0.36f + 0.12f * grain) * plank, (0.2f + 0.06f * grain) * plank};
    }
    case SurfaceLook::Cardboard: {
      const float ridge = 0.92f + 0.08f * std::sin(u * 64 * 3.14159265f);
      const float tape = std::abs(v - 0.5f) < 0.06f ? 0.85f : 1.0f;
      return {0.72f * ridge * tape + 0.05f * fine, 0.55f * ridge * tape + 0.04f * fine, 0.35f * ridge * tape};
    }
    case SurfaceLook::Metal: {
      const float brushed = 0.9f + 0.1f * Noise(u * 64, v * 2, 64, 3);
      const float seam = (std::fmod(u * 2, 1.0f) < 0.02f || std::fmod(v * 2, 1.0f) < 0.02f) ? 0.7f : 1.0f;
      const float g = (0.5f + 0.1f * coarse) * brushed * seam;
      return {g * 0.95f, g, g * 1.05f};
    }
    case SurfaceLook::Untagged: {
      const bool check = (static_cast<int>(u * 4) + static_cast<int>(v * 4)) % 2 == 0;
      const float g = (check ? 0.62f : 0.56f) + 0.06f * fine;
      return {g, g * 0.98f, g * 0.94f};
    }
    case SurfaceLook::Plain:
      break;
  }
  // Painted models show exactly their instance colour.
  return {1, 1, 1};
}

}  // namespace

// The match is exact, case included: "wood" gives Untagged. Plain is not reachable through a tag.
SurfaceLook SurfaceLookOfTag(std::string_view tag) {
  if (tag == "Concrete") return SurfaceLook::Concrete;
  if (tag == "Wood") return SurfaceLook::Wood;
  if (tag == "Cardboard") return SurfaceLook::Cardboard;
  if (tag == "Metal") return SurfaceLook::Metal;
  return SurfaceLook::Untagged;
}

std::vector<std::uint8_t> GenerateSurfaceTexture(SurfaceLook look, int size) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  const auto byte = [](float c) { return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255 + 0.5f); };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Sampling pixel centres keeps u and v strictly between 0 and 1: size 4 gives 0.125 to
      // 0.875.
      const Rgb c = Pattern(look, (x + 0.5f) / size, (y + 0.5f) / size);
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = 255;
    }
  }
  return pixels;
}

}  // namespace brimhold
