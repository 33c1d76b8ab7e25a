// The stored JSON form of the profile and the byte forms of a cloud snapshot.
#include <string>

#include "platform/json/json_reader.h"
#include "platform/log/log.h"
#include "profile/legacy_snapshot.h"
#include "profile/save_data_bundle.h"

namespace brimhold {
namespace {

// An absent list is written as an empty array, so it reads back as present and empty.
template <class T> Json Array(const std::optional<std::vector<T>>& list) {
  Json array = Json::array();
  if (list)
    for (const T& value : *list) array.push_back(value);
  return array;
}

// A missing member stays absent instead of becoming an empty text; Merge treats the two alike, but
// operator== does not.
SaveDataBundle::Text ReadText(const JsonField& field) {
  if (!field.Present()) return std::nullopt;
  return field.String();
}

// A null name stands for an absent one, which sanitising drops.
SaveDataBundle::Names ReadNames(const JsonField& field) {
  if (!field.Present()) return std::nullopt;
  std::vector<std::string> names;
  for (std::size_t i = 0, size = field.Size(); i < size; ++i)
    if (!field[i].Value()->is_null()) names.push_back(field[i].String());
  return names;
}

SaveDataBundle::Ids ReadIds(const JsonField& field) {
  if (!field.Present()) return std::nullopt;
  std::vector<int> ids;
  // Stored order is kept, because the list records the order of purchase.
  for (std::size_t i = 0, size = field.Size(); i < size; ++i) ids.push_back(field[i].Int());
  return ids;
}

}  // namespace

std::string SaveDataBundle::ToJson(const SaveDataBundle& bundle) {
  // Members are added in the bundle's declaration order, which is the order of the stored keys;
  // keep the two in step.
  Json object = Json::object();
  object["Filename"] = bundle.Filename.value_or("");
  object["Username"] = bundle.Username.value_or("");
  object["Kills"] = bundle.Kills;
  object["Headshots"] = bundle.Headshots;
  object["Deaths"] = bundle.Deaths;
  object["Score"] = bundle.Score;
  object["CapturedFlags"] = bundle.CapturedFlags;
  object["Friends"] = Array(bundle.Friends);
  object["Server"] = bundle.Server.value_or("");
  object["WeaponUnlocks"] = Array(bundle.WeaponUnlocks);
  object["AttachUnlocks"] = Array(bundle.AttachUnlocks);
  object["AmmoUnlocks"] = Array(bundle.AmmoUnlocks);
  return DumpJson(object);
}

// A member of the wrong type makes the whole text corrupt: reading it as empty would let
// the next save overwrite what the player had.
std::optional<SaveDataBundle> SaveDataBundle::FromJson(std::string_view text) {
  JsonReader reader("profile");
  const std::optional<Json> document = reader.Parse(text);
  std::optional<SaveDataBundle> bundle;
  // The constructor's argument order differs from the key order: Server comes third there but
  // follows Friends in the text. Building the bundle also sanitises it, so old weapon unlocks are
  // refunded at this point.
  if (document) {
    const JsonField root = reader.Root(*document);
    if (!document->is_object())
      reader.AddError("", "expected an object");
    else
      bundle = SaveDataBundle(ReadText(root.Optional("Filename")), ReadText(root.Optional("Username")),
                              ReadText(root.Optional("Server")), root.Optional("Kills").Int(),
                              root.Optional("Headshots").Int(), root.Optional("Deaths").Int(),
                              root.Optional("Score").Int(), root.Optional("CapturedFlags").Int(),
                              ReadNames(root.Optional("Friends")), ReadIds(root.Optional("WeaponUnlocks")),
                              ReadIds(root.Optional("AttachUnlocks")), ReadIds(root.Optional("AmmoUnlocks")));
  }
  // Checked only after the fields are read, because reading them is what collects type errors. A
  // bundle built along with errors is discarded as a whole.
  if (reader.Ok()) return bundle;
  std::string reasons;
  // Joins all the errors into one log line, such as "a; b" for two.
  for (const std::string& error : reader.Errors()) reasons += (reasons.empty() ? "" : "; ") + error;
  LogError("Json class is corrupt. " + reasons);
  return std::nullopt;
}

std::vector<std::uint8_t> SaveDataBundle::ToByteArray(const SaveDataBundle& bundle) {
  const std::string text = ToJson(bundle);
  // Only the characters are copied, with no terminator or length in front, so a reader has to know
  // the size.
  return {text.begin(), text.end()};
}

std::optional<SaveDataBundle> SaveDataBundle::FromByteArray(std::span<const std::uint8_t> bytes) {
  // An empty snapshot is logged as a warning and tried with neither reader.
  if (bytes.empty()) {
    LogWarning("Deserialization of zero sized array!");
    return std::nullopt;
  }
  std::string error;
  // The binary form is tried first. Failing here is the normal path for a JSON snapshot, so the
  // error text is not logged.
  if (std::optional<SaveDataBundle> legacy = ReadLegacySnapshot(bytes, &error)) return legacy;
  // A view over the caller's bytes, not a copy; the explicit size is needed because no terminator
  // follows.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (std::optional<SaveDataBundle> bundle = FromJson(text)) return bundle;
  LogError("Failed to deserialize bytes!");
  return std::nullopt;
}

}  // namespace brimhold
