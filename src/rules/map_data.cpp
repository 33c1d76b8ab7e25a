/*
 * Turns a map's JSON into a checked MapData, or into an error text. Parsing and validation share
 * one JsonReader: ReadMapDocument runs ReadMap over the document and hands the map out only if
 * that reader ended without errors, so a partly filled map is dropped. The order inside ReadMap
 * matters, because spawn points and flag bases are tested against the play area, and spawn groups
 * hold indices into the spawn points. Most checks report and carry on, so one pass can gather
 * several problems.
 */
#include "rules/map_data.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "rules/field_reader.h"
#include "rules/json_file.h"

namespace brimhold {
namespace {

constexpr std::size_t MinimumSpawnPoints = 8;
// Coordinates and lengths in metres; nothing in a map lies a million metres out.
constexpr ValueRange<float> Coordinate = Between(-1e6f, 1e6f);
// The lower bound is excluded: a length of 0 is refused, while 1000000 still passes.
constexpr ValueRange<float> Length = Above(0.0f, 1e6f);
constexpr ValueRange<float> Turn = Between(-360.0f, 360.0f);  // degrees
constexpr ValueRange<int> PointIndex = Between(0, 99999);

// The returned rule keeps a reference to names, so the array must outlive it; the name tables
// passed here have static storage. The rule answers nullopt for an accepted value and the problem
// text otherwise.
template <class Names> FieldRule<std::string> OneOf(const Names& names, std::string expected) {
  return [&names, expected](const std::string& value) -> std::optional<std::string> {
    if (std::find(std::begin(names), std::end(names), value) != std::end(names)) return std::nullopt;
    return "must be " + expected;
  };
}

const FieldRule<std::string>& TeamRule() {
  static const FieldRule<std::string> rule = OneOf(MapTeamNames, "RGF or Marines");
  return rule;
}

void ReadBlock(FieldReader& field, MapData& map) {
  static const FieldRule<std::string> surfaceRule = OneOf(MapSurfaceNames, "one of Concrete, Wood, Cardboard, Metal");
  MapBlock block;
  field.Required("position", block.position, Coordinate);
  field.Required("size", block.size, Length);
  field.Optional("rotation", block.rotationDegrees, Turn);
  // Derived from the degrees, so this must come after they are read.
  block.rotation = Quat::Euler(block.rotationDegrees);
  field.Optional("surface", block.surface, surfaceRule);
  field.Finish();
  map.blocks.push_back(std::move(block));
}

void ReadBox(FieldReader& field, MapBox& box) {
  field.Required("center", box.center, Coordinate);
  field.Required("size", box.size, Length);
}

void ReadCamera(FieldReader& field, MapCameraPose& pose) {
  field.Required("position", pose.position, Coordinate);
  field.Required("pitch", pose.pitchDegrees, Between(-90.0f, 90.0f));
  field.Required("yaw", pose.yawDegrees, Turn);
  pose.rotation = Quat::Euler(pose.pitchDegrees, pose.yawDegrees, 0);
}

void ReadSpawnDistance(FieldReader& field, MapData& map) {
  const bool minimumRead = field.Required("minimum", map.minimumSpawnDistance, Length);
  const bool maximumRead = field.Required("maximum", map.maximumSpawnDistance, Length);
  // Compared only when both were read, since otherwise a default (65 or 200) would be judged as if
  // authored. Equal values are refused too: 80 and 80 leave no band.
  if (minimumRead && maximumRead && map.maximumSpawnDistance <= map.minimumSpawnDistance)
    field.Error("maximum", "must be greater than the minimum");
}

void ReadSpawnPoints(FieldReader& root, MapData& map) {
  if (!root.Required("spawnPoints", map.spawnPoints, Coordinate)) return;
  for (std::size_t i = 0; i < map.spawnPoints.size(); ++i) {
    if (!map.playArea.Contains(map.spawnPoints[i]))
      root.Error("spawnPoints[" + std::to_string(i) + "]", "must lie inside the play area");
  }
  // The text spells out the 8, so it must change together with MinimumSpawnPoints.
  if (map.spawnPoints.size() < MinimumSpawnPoints) root.Error("spawnPoints", "must hold at least 8 points");
}

void ReadSpawnGroup(FieldReader& group, MapData& map) {
  MapSpawnGroup read;
  group.Required("team", read.team, TeamRule());
  std::vector<int> points;
  if (group.Required("points", points, PointIndex)) {
    if (points.empty()) group.Error("points", "must name at least one spawn point");
    for (std::size_t j = 0; j < points.size(); ++j) {
      // PointIndex starts at 0, which keeps negative numbers away from this unsigned cast. With 12
      // spawn points, index 11 is the last one accepted and 12 is an error.
      if (static_cast<std::size_t>(points[j]) >= map.spawnPoints.size())
        group.Error("points[" + std::to_string(j) + "]", "must name a spawn point");
      read.points.push_back(static_cast<std::size_t>(points[j]));
    }
  }
  group.Finish();
  map.spawnGroups.push_back(std::move(read));
}

void ReadFlagBase(FieldReader& base, MapData& map) {
  MapFlagBase read;
  // The new base is not in the map yet, so a match here can only be an earlier entry for the same
  // team.
  if (base.Required("team", read.team, TeamRule()) && map.FlagBaseOf(read.team))
    base.Error("team", "has a base already");
  if (base.Required("position", read.position, Coordinate) && !map.playArea.Contains(read.position))
    base.Error("position", "must lie inside the play area");
  base.Finish();
  map.flagBases.push_back(std::move(read));
}

// Reads each object of a list member with read, then requires one entry per team.
template <class Read, class Find> void ReadTeamList(FieldReader& root, std::string_view key, MapData& map, Read read,
                                                    Find find, const std::string& needs) {
  // The root may already hold errors from earlier members, so the count is compared with its value
  // before the list. If the list itself added errors, the team check is skipped: an entry with a
  // misspelt team would otherwise also be reported as a missing team.
  const std::size_t before = root.ErrorCount();
  root.EachObject(key, true, [&](FieldReader& item) { read(item, map); });
  if (root.ErrorCount() != before) return;
  for (std::string_view team : MapTeamNames) {
    if (!find(map, team)) root.Error(key, needs + std::string(team));
  }
}

void ReadMap(FieldReader& root, MapData& map) {
  root.Required("name", map.name, NotEmpty());
  if (std::optional<FieldReader> distance = root.Section("spawnDistance", true)) {
    ReadSpawnDistance(*distance, map);
    distance->Finish();
  }
  if (std::optional<FieldReader> area = root.Section("playArea", true)) {
    ReadBox(*area, map.playArea);
    area->Finish();
  }
  if (std::optional<FieldReader> camera = root.Section("overviewCamera", true)) {
    ReadCamera(*camera, map.overviewCamera);
    camera->Finish();
  }
  ReadSpawnPoints(root, map);
  ReadTeamList(
      root, "spawnGroups", map, ReadSpawnGroup,
      [](const MapData& m, std::string_view team) { return m.SpawnGroupOf(team); }, "needs a group for ");
  ReadTeamList(
      root, "flagBases", map, ReadFlagBase, [](const MapData& m, std::string_view team) { return m.FlagBaseOf(team); },
      "needs a base for ");
  const std::size_t before = root.ErrorCount();
  root.EachObject("blocks", true, [&](FieldReader& block) { ReadBlock(block, map); });
  // An empty list is reported only if reading it raised no error of its own.
  if (map.blocks.empty() && root.ErrorCount() == before) root.Error("blocks", "must hold at least one block");
  root.Finish();
}

MapLoadResult ReadMapDocument(const std::optional<Json>& document, JsonReader& reader) {
  MapLoadResult result;
  if (document) {
    FieldReader root(reader, *document, "");
    MapData map;
    ReadMap(root, map);
    // One error anywhere refuses the whole map; result.map then stays empty and result.error
    // carries the first problem.
    if (reader.Ok()) result.map = std::move(map);
  }
  if (!reader.Ok()) result.error = reader.Errors().front();
  return result;
}

}  // namespace

// Tests each axis against half the size, faces included: with center.x 10 and size.x 6, x from 7
// to 13 is inside.
bool MapBox::Contains(Vec3 p) const {
  const Vec3 h = size * 0.5f;
  return std::abs(p.x - center.x) <= h.x && std::abs(p.y - center.y) <= h.y && std::abs(p.z - center.z) <= h.z;
}

// The first match wins. The pointer refers into spawnGroups, so adding groups or destroying the
// map can leave it dangling.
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
  JsonReader reader{std::string(source)};
  // The text is parsed before ReadMapDocument's body runs, so parse errors are already in reader
  // when it checks Ok.
  return ReadMapDocument(ParseJsonObject(json, reader), reader);
}

MapLoadResult LoadMapData(const std::string& path) {
  JsonReader reader(path);
  MapLoadResult result = ReadMapDocument(ReadJsonFile(path, reader), reader);
  for (const std::string& error : reader.Errors()) LogError("Map refused: " + error);
  return result;
}

std::optional<std::string_view> MapFileName(std::string_view mapName) {
  // Paired with MapNames by position ("Capital" is index 2, giving "capital.json"), so a map must
  // be added or moved in both lists alike. Matching is case-sensitive.
  static constexpr std::string_view Files[] = {"urban.json", "downtown.json", "capital.json", "overpass.json"};
  for (std::size_t i = 0; i < std::size(MapNames); ++i) {
    if (MapNames[i] == mapName) return Files[i];
  }
  return std::nullopt;
}

}  // namespace brimhold
