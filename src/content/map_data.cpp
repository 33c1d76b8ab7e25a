/*
 * Turns the JSON text of a map into a MapData, or into one error line with the source, the field
 * and the problem. LoadMapData reads the file and hands its text to ParseMapData, which lets
 * ReadMap walk the document through Field. The readers stop at the first bad field by throwing
 * FieldError, and ParseMapData catches it, so a refused map is never returned half filled. Later
 * parts are checked against earlier ones, which fixes the order of the calls in ReadMap.
 */
#include "content/map_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "content/map_json_reader.h"
#include "platform/log/log.h"

namespace brimhold {

using map_json::Field;
using map_json::FieldError;

namespace {

// The error text in ReadSpawnPoints spells this number out, so the two have to change together.
constexpr std::size_t MinimumSpawnPoints = 8;
constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

// Quaternion product with the components in x, y, z, w order. The result turns by b first and then
// by a, so swapping the arguments gives a different rotation.
Quat Multiply(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The axis must have length 1, or the result is not a unit quaternion. Half the angle goes in: 90
// degrees about y gives sin 45 = cos 45 = 0.707, so {0, 0.707, 0, 0.707}.
Quat AboutAxis(Vec3 axis, float degrees) {
  const float half = degrees * DegreesToRadians / 2;
  const float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

// Yaw about y after pitch about x after roll about z.
Quat FromEulerDegrees(Vec3 degrees) {
  return Multiply(Multiply(AboutAxis({0, 1, 0}, degrees.y), AboutAxis({1, 0, 0}, degrees.x)),
                  AboutAxis({0, 0, 1}, degrees.z));
}

// The match is exact, including case: "wood" does not pass for "Wood".
template <class Names>
bool IsOneOf(const Names& names, std::string_view value) {
  return std::find(std::begin(names), std::end(names), value) != std::end(names);
}

// Position and size are required. Without a rotation or surface the block keeps the defaults of
// MapBlock, and a default surface is not checked against the list of names.
MapBlock ReadBlock(const Field& field) {
  field.AllowOnly({"position", "size", "rotation", "surface"});
  MapBlock block;
  block.position = field.Member("position").Vector();
  block.size = field.Member("size").PositiveVector();
  if (field.Has("rotation")) block.rotationDegrees = field.Member("rotation").Vector();
  // Done outside the condition, so that the quaternion agrees with rotationDegrees for a block
  // without a rotation field too.
  block.rotation = FromEulerDegrees(block.rotationDegrees);
  if (field.Has("surface")) {
    const Field surface = field.Member("surface");
    block.surface = surface.Text();
    if (!IsOneOf(MapSurfaceNames, block.surface)) surface.Fail("must be one of Concrete, Wood, Cardboard, Metal");
  }
  return block;
}

std::string ReadTeam(const Field& field) {
  std::string team = field.Text();
  if (!IsOneOf(MapTeamNames, team)) field.Fail("must be RGF or Marines");
  return team;
}

MapBox ReadBox(const Field& field) {
  field.AllowOnly({"center", "size"});
  return {field.Member("center").Vector(), field.Member("size").PositiveVector()};
}

// Pitch becomes the turn about x and yaw the turn about y; the camera has no roll, hence the 0.
MapCameraPose ReadCamera(const Field& field) {
  field.AllowOnly({"position", "pitch", "yaw"});
  MapCameraPose pose;
  pose.position = field.Member("position").Vector();
  pose.pitchDegrees = field.Member("pitch").Number();
  pose.yawDegrees = field.Member("yaw").Number();
  pose.rotation = FromEulerDegrees({pose.pitchDegrees, pose.yawDegrees, 0});
  return pose;
}

// The two distances must differ: a minimum and maximum of 20 are refused, and the error is put on
// the maximum.
void ReadSpawnDistance(const Field& field, MapData& map) {
  field.AllowOnly({"minimum", "maximum"});
  map.minimumSpawnDistance = field.Member("minimum").PositiveNumber();
  const Field maximum = field.Member("maximum");
  map.maximumSpawnDistance = maximum.PositiveNumber();
  if (map.maximumSpawnDistance <= map.minimumSpawnDistance) maximum.Fail("must be greater than the minimum");
}

// Needs map.playArea to be read already. A point is stored before it is checked, which does no
// harm because Fail throws and the whole map is dropped.
void ReadSpawnPoints(const Field& field, MapData& map) {
  for (std::size_t i = 0; i < field.Size(); ++i) {
    const Field point = field.Element(i);
    map.spawnPoints.push_back(point.Vector());
    if (!map.playArea.Contains(map.spawnPoints.back())) point.Fail("must lie inside the play area");
  }
  if (map.spawnPoints.size() < MinimumSpawnPoints) field.Fail("must hold at least 8 points");
}

// Groups name their points by index into map.spawnPoints, so those must be complete before this
// runs. With 8 points the valid indices are 0 to 7.
void ReadSpawnGroups(const Field& field, MapData& map) {
  for (std::size_t i = 0; i < field.Size(); ++i) {
    const Field group = field.Element(i);
    group.AllowOnly({"team", "points"});
    MapSpawnGroup read{ReadTeam(group.Member("team")), {}};
    const Field points = group.Member("points");
    if (points.Size() == 0) points.Fail("must name at least one spawn point");
    for (std::size_t j = 0; j < points.Size(); ++j) {
      const std::size_t index = points.Element(j).Index();
      if (index >= map.spawnPoints.size()) points.Element(j).Fail("must name a spawn point");
      read.points.push_back(index);
    }
    map.spawnGroups.push_back(std::move(read));
  }
  // Waits until the whole list is read, since a team's group may stand anywhere in it.
  for (std::string_view team : MapTeamNames) {
    if (!map.SpawnGroupOf(team)) field.Fail("needs a group for " + std::string(team));
  }
}

void ReadFlagBases(const Field& field, MapData& map) {
  for (std::size_t i = 0; i < field.Size(); ++i) {
    const Field base = field.Element(i);
    base.AllowOnly({"team", "position"});
    const Field team = base.Member("team");
    MapFlagBase read{ReadTeam(team), base.Member("position").Vector()};
    // Looks for an earlier base of the team, so it has to come before the push_back below; after
    // it, each base would find itself.
    if (map.FlagBaseOf(read.team)) team.Fail("has a base already");
    if (!map.playArea.Contains(read.position)) base.Member("position").Fail("must lie inside the play area");
    map.flagBases.push_back(std::move(read));
  }
  for (std::string_view team : MapTeamNames) {
    if (!map.FlagBaseOf(team)) field.Fail("needs a base for " + std::string(team));
  }
}

MapData ReadMap(const Field& root) {
  root.AllowOnly({"name", "spawnDistance", "playArea", "overviewCamera", "flagBases", "spawnPoints",
                  "spawnGroups", "blocks"});
  MapData map;
  map.name = root.Member("name").Text();
  if (map.name.empty()) root.Member("name").Fail("must not be empty");
  ReadSpawnDistance(root.Member("spawnDistance"), map);
  // Must precede the spawn points and flag bases, which are tested against this box.
  map.playArea = ReadBox(root.Member("playArea"));
  map.overviewCamera = ReadCamera(root.Member("overviewCamera"));
  ReadSpawnPoints(root.Member("spawnPoints"), map);
  ReadSpawnGroups(root.Member("spawnGroups"), map);
  ReadFlagBases(root.Member("flagBases"), map);
  const Field blocks = root.Member("blocks");
  // Blocks keep their order in the file; the map's colliders carry the block index as their
  // owner's object id.
  for (std::size_t i = 0; i < blocks.Size(); ++i) map.blocks.push_back(ReadBlock(blocks.Element(i)));
  if (map.blocks.empty()) blocks.Fail("must hold at least one block");
  return map;
}

// Builds a result without a map. An empty field leaves out the middle part: "a.json: is not valid
// JSON" as against "a.json: blocks[2].size: ...".
MapLoadResult Refuse(std::string_view source, std::string_view field, std::string_view problem) {
  std::string error(source);
  error += ": ";
  if (!field.empty()) (error += field) += ": ";
  error += problem;
  return {std::nullopt, std::move(error)};
}

}  // namespace

// The box is stored by centre and full size, so half the size is the reach each way. Points on the
// faces count as inside: with centre 0 and size 10, 5 is in and 5.1 is not.
bool MapBox::Contains(Vec3 p) const {
  const Vec3 h = size * 0.5f;
  return std::abs(p.x - center.x) <= h.x && std::abs(p.y - center.y) <= h.y && std::abs(p.z - center.z) <= h.z;
}

// The pointer leads into spawnGroups and is invalid once that vector grows or the map is gone. The
// same holds for FlagBaseOf.
const MapSpawnGroup* MapData::SpawnGroupOf(std::string_view team) const {
  for (const MapSpawnGroup& group : spawnGroups) {
    if (group.team == team) return &group;
  }
  return nullptr;
}

const MapFlagBase* MapData::FlagBaseOf(std::string_view team) const {
  for (const MapFlagBase& base : flagBases) {
    if (base.team == team) return &base;
  }
  return nullptr;
}

MapLoadResult ParseMapData(std::string_view json, std::string_view source) {
  // The false turns parse exceptions off, so bad text comes back as a discarded value. The
  // document must outlive the Field objects, which hold references into it.
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded()) return Refuse(source, "", "is not valid JSON");
  try {
    return {ReadMap(Field(document, "")), {}};
  } catch (const FieldError& e) {
    // The root has an empty path, so an error on the document itself is reported under "map".
    return Refuse(source, e.field.empty() ? "map" : e.field, e.what());
  }
}

MapLoadResult LoadMapData(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  MapLoadResult result;
  if (file) {
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    result = ParseMapData(text, path);
  } else {
    result = Refuse(path, "", "cannot be read");
  }
  // The one place that logs, for an unreadable file and for refused content alike; ParseMapData
  // leaves logging to its caller.
  if (!result.map) LogError("Map refused: " + result.error);
  return result;
}

// Files is matched to MapNames by index, so both lists need the same order and length. A name that
// is not in MapNames gives nullopt.
std::optional<std::string_view> MapFileName(std::string_view mapName) {
  static constexpr std::string_view Files[] = {"urban.json", "downtown.json", "capital.json", "overpass.json"};
  for (std::size_t i = 0; i < std::size(MapNames); ++i) {
    if (MapNames[i] == mapName) return Files[i];
  }
  return std::nullopt;
}

}  // namespace brimhold
