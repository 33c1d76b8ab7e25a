#pragma once

// Stairs and ramps of the maps, each walked from its foot: where the walk starts, which way
// it goes (a unit direction) for how far, and the height of the top. The map geometry tests
// drive a bare capsule along them; the movement tests walk the player controller up them.

#include <ostream>
#include <string_view>

#include "platform/math/vec3.h"

namespace brimhold::testing {

struct MapRoute {
  std::string_view map;
  Vec3 feet;
  Vec3 direction;
  float metres;
  float top;
};

inline void PrintTo(const MapRoute& route, std::ostream* out) {
  *out << route.map << " from " << route.feet.x << ", " << route.feet.z;
}

inline constexpr MapRoute MapRoutes[] = {
    {"Overpass", {0, 0, 86}, {0, 0, -1}, 48, 7.02f},       // north ramp onto the deck
    {"Overpass", {10, 0, 33}, {0, 0, -1}, 13.5f, 7.02f},   // stairs to a landing
    {"Capital", {-58, 0, -28}, {0, 0, -1}, 12, 1.62f},     // grand stairs
    {"Capital", {-85, 0, -18}, {0, 0, -1}, 21, 1.62f},     // terrace ramp
    {"Capital", {0, 0, -12}, {0, 0, 1}, 9, 1.02f},         // monument plinth
    {"Downtown", {0, 0.15f, 15}, {0, 0, 1}, 9, 1.17f},     // terrace stairs
    {"Downtown", {-24, 0.15f, 10}, {0, 0, 1}, 12, 1.17f},  // terrace ramp
    {"Downtown", {-9, 0.15f, -26}, {1, 0, 0}, 6, 1.02f},   // stage stairs
    {"Urban", {-3.5f, 0.15f, 3}, {0, 0, -1}, 9, 3.02f},    // stairs to the shop roof
    {"Urban", {10, 0.15f, 1}, {0, 0, -1}, 12, 1.22f},      // loading dock ramp
};

}  // namespace brimhold::testing
