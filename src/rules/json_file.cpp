#include "rules/json_file.h"

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace brimhold {
namespace {

// Notes every member name that appears twice in the same object; the parser itself would
// silently keep the last one.
class RepeatedKeyFinder {
public:
  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    if (event == Event::object_start) {
      open_.emplace_back();
    } else if (event == Event::object_end && !open_.empty()) {
      open_.pop_back();
    } else if (event == Event::key && !open_.empty() && parsed.is_string()) {
      const std::string& key = parsed.get_ref<const std::string&>();
      if (!open_.back().insert(key).second) repeated_.push_back(key);
    }
    return true;
  }

  const std::vector<std::string>& Repeated() const { return repeated_; }

private:
  std::vector<std::set<std::string>> open_;
  std::vector<std::string> repeated_;
};

std::vector<std::string> RepeatedKeys(std::string_view text) {
  RepeatedKeyFinder finder;
  // Already parsed once without error, so this pass only walks the members.
  [[maybe_unused]] const Json walked = Json::parse(text.begin(), text.end(), std::ref(finder), false);
  return finder.Repeated();
}

}  // namespace

std::optional<Json> ParseJsonObject(std::string_view text, JsonReader& reader) {
  std::string problem;
  std::optional<Json> document = ParseJson(text, &problem);
  if (!document) {
    reader.AddError({}, "invalid JSON: " + problem);
    return std::nullopt;
  }
  const std::vector<std::string> repeated = RepeatedKeys(text);
  for (const std::string& key : repeated) reader.AddError({}, "member \"" + key + "\" appears twice in one object");
  if (!repeated.empty()) return std::nullopt;
  if (!document->is_object()) {
    reader.AddError({}, "must hold a JSON object");
    return std::nullopt;
  }
  return document;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& path, JsonReader& reader) {
  // A directory opens as a stream on some systems and throws on the first read.
  std::error_code error;
  std::ifstream in;
  if (std::filesystem::is_regular_file(path, error)) in.open(path, std::ios::binary);
  std::string text;
  if (in) {
    std::ostringstream contents;
    contents << in.rdbuf();
    text = contents.str();
  }
  if (!in.is_open() || in.bad()) {
    reader.AddError({}, "cannot be read");
    return std::nullopt;
  }
  return ParseJsonObject(text, reader);
}

}  // namespace brimhold
