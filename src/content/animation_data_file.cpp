/*
 * Builds the animation library from one JSON document, taking both rigs through the same steps
 * with their own joint names. Within a rig the poses are read first, because the keys of its clips
 * refer to them by name. Problems gather in one shared reader and are judged only at the end, so a
 * single load can report faults from both rigs. The current library is replaced only after a load
 * without errors.
 */
#include "content/animation_data_file.h"

#include <map>
#include <span>

#include "animation/rigs.h"
#include "rules/field_reader.h"
#include "rules/json_file.h"

namespace brimhold {
namespace {

using PoseTable = std::map<std::string, Pose, std::less<>>;

constexpr ValueRange<float> kDegrees = Between(-360.0f, 360.0f);
constexpr ValueRange<float> kMetres = Between(-5.0f, 5.0f);

// A pose names only the joints it turns; the rest stay at rest.
Pose ReadPose(FieldReader& entry, std::span<const std::string_view> joints) {
  Pose pose = Pose::Rest(static_cast<int>(joints.size()));
  entry.Optional("offset", pose.offset, kMetres);
  if (std::optional<FieldReader> turns = entry.Section("joints", false)) {
    // The loop goes over the joints of the rig, not over the members of the file, so a misspelt
    // joint is never asked for and Finish reports it.
    for (std::size_t j = 0; j < joints.size(); ++j) {
      Vec3 degrees;
      if (turns->Optional(joints[j], degrees, kDegrees)) pose.turns[j] = Quat::Euler(degrees);
    }
    turns->Finish();
  }
  return pose;
}

PoseTable ReadPoses(FieldReader& rig, std::span<const std::string_view> joints) {
  PoseTable poses;
  rig.EachObject("poses", true, [&](FieldReader& entry) {
    std::string name;
    const bool named = entry.Required("name", name, NotEmpty());
    // The pose is read even when its name is missing, so its own problems are reported in the same
    // run.
    Pose pose = ReadPose(entry, joints);
    entry.Finish();
    // On a repeated name emplace keeps the first pose and the second is dropped.
    if (named && !poses.emplace(name, std::move(pose)).second) entry.Error("name", "repeats pose '" + name + "'");
  });
  return poses;
}

void ReadKeys(FieldReader& entry, const PoseTable& poses, Clip& clip) {
  entry.EachObject("keys", true, [&](FieldReader& key) {
    PoseKey read;
    std::string poseName;
    // The upper limit is the length of the clip, which must therefore be read before its keys; in
    // a clip of length 2 a key at 2 is accepted and one at 2.1 is not.
    const bool timed = key.Required("time", read.time, Between(0.0f, clip.length));
    const bool named = key.Required("pose", poseName, NotEmpty());
    key.Finish();
    if (!timed || !named) return;
    const auto pose = poses.find(poseName);
    if (pose == poses.end()) return key.Error("pose", "names no pose of this rig: '" + poseName + "'");
    // Times must strictly increase: after a key at 0.5, another at 0.5 is refused and one at 0.6
    // is taken. Refused keys are not stored, so the comparison is with the last accepted one.
    if (!clip.keys.empty() && read.time <= clip.keys.back().time)
      return key.Error("time", "must follow the key before");
    read.pose = pose->second;
    clip.keys.push_back(std::move(read));
  });
  // Counts accepted keys, so a list whose keys were all refused is reported here as well.
  if (clip.keys.empty()) entry.Error("keys", "needs at least one key");
}

std::vector<Clip> ReadRig(FieldReader& file, std::string_view key, std::span<const std::string_view> joints) {
  std::vector<Clip> clips;
  std::optional<FieldReader> rig = file.Section(key, true);
  if (!rig) return clips;
  const PoseTable poses = ReadPoses(*rig, joints);
  rig->EachObject("clips", true, [&](FieldReader& entry) {
    Clip clip;
    entry.Required("name", clip.name, NotEmpty());
    entry.Required("length", clip.length, Above(0.0f, 60.0f));
    entry.Optional("loop", clip.loop);
    ReadKeys(entry, poses, clip);
    entry.Finish();
    // Must come before the push, or the clip would find itself.
    if (AnimationLibrary::FindIn(clips, clip.name)) entry.Error("name", "repeats clip '" + clip.name + "'");
    clips.push_back(std::move(clip));
  });
  rig->Finish();
  return clips;
}

}  // namespace

std::optional<AnimationLibrary> LoadAnimationData(const std::filesystem::path& path) {
  JsonReader reader(path.generic_string());
  AnimationLibrary library;
  if (std::optional<Json> document = ReadJsonFile(path, reader)) {
    FieldReader file(reader, *document, "");
    library.body = ReadRig(file, "body", BodyJointNames);
    library.firstPerson = ReadRig(file, "first-person", FirstPersonJointNames);
    file.Finish();
  }
  // A file that could not be read also ends here, with an empty library that is not returned
  // because its error was recorded.
  if (!reader.LogErrors()) return std::nullopt;
  return library;
}

bool InstallAnimationData(const std::string& dataFolder) {
  std::optional<AnimationLibrary> library = LoadAnimationData(std::filesystem::path(dataFolder) / AnimationDataFile);
  if (!library) return false;
  AnimationLibrary::InstallCurrent(std::move(*library));
  return true;
}

}  // namespace brimhold
