#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "rules/hit_surface.h"
#include "rules/map_names.h"

namespace brimhold {

// The surface materials a block may be tagged with, as the bullets read them. A block
// without one is "Untagged".
inline constexpr std::string_view MapSurfaceNames[] = {ToString(HitSurface::Concrete), ToString(HitSurface::Wood),
                                                       ToString(HitSurface::Cardboard), ToString(HitSurface::Metal)};
inline constexpr std::string_view UntaggedSurface = ToString(HitSurface::Untagged);

// The two sides that have spawn groups and flag bases.
inline constexpr std::string_view MapTeamNames[] = {"RGF", "Marines"};

// An axis-aligned box, as the play area.
struct MapBox {
  Vec3 center;
  Vec3 size;

  bool Contains(Vec3 point) const;
};

// One solid box of scenery. `rotationDegrees` turns it about x (pitch), then y (yaw);
// `rotation` is the same turn as a quaternion. Coordinates are metres with y up.
struct MapBlock {
  Vec3 position;  // centre
  Vec3 size;      // full extents along the block's own axes
  Vec3 rotationDegrees;
  Quat rotation = Quat::Identity();
  std::string surface{UntaggedSurface};
};

struct MapSpawnGroup {
  std::string team;
  std::vector<std::size_t> points;  // indices into MapData::spawnPoints
};

struct MapFlagBase {
  std::string team;
  Vec3 position;  // on the ground
};

// Where the overview camera stands and looks: yaw turns from +z towards +x, pitch
// looks down; `rotation` is yaw then pitch as a quaternion.
struct MapCameraPose {
  Vec3 position;
  float pitchDegrees = 0;
  float yawDegrees = 0;
  Quat rotation = Quat::Identity();
};

// A map as authored: its scenery and what a match needs of it.
struct MapData {
  std::string name;
  std::vector<MapBlock> blocks;
  // Feet positions on walkable ground; a player spawns standing here.
  std::vector<Vec3> spawnPoints;
  std::vector<MapSpawnGroup> spawnGroups;
  // The band of distances to every enemy within which a spawn point is acceptable.
  float minimumSpawnDistance = 65;
  float maximumSpawnDistance = 200;
  MapBox playArea;
  std::vector<MapFlagBase> flagBases;
  MapCameraPose overviewCamera;

  const MapSpawnGroup* SpawnGroupOf(std::string_view team) const;
  const MapFlagBase* FlagBaseOf(std::string_view team) const;
};

struct MapLoadResult {
  std::optional<MapData> map;
  std::string error;  // the first problem, "<file>: <field>: <problem>", when refused
};

// Parses and validates a map. `source` names the file in error texts.
MapLoadResult ParseMapData(std::string_view json, std::string_view source);

// Reads, parses and validates a map file; every problem of a refused one is also logged.
MapLoadResult LoadMapData(const std::string& path);

// The file name under data/maps of one of the game's maps ("Urban" -> "urban.json"), or
// nullopt for a name that is not a map. Only these names reach the file system.
std::optional<std::string_view> MapFileName(std::string_view mapName);

}  // namespace brimhold
