/*
 * Reads a file into a JSON document, watching the parser's events to catch repeated member names.
 * An unreadable file, a syntax error, a repeated name or a root that is not an object records an
 * error and gives no document.
 */
#include "content/json_file.h"

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace brimhold {
namespace {

// Notes every member name that appears twice in the same object while the file is parsed;
// the parser itself would silently keep the last one.
class RepeatedKeyFinder {
public:
  bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) {
      // One set of names per open object, innermost last, so {"a": {"a": 1}} passes while {"a": 1,
      // "a": 2} is noted.
      open_.emplace_back();
    } else if (event == Event::object_end && !open_.empty()) {
      open_.pop_back();
    } else if (event == Event::key && !open_.empty()) {
      const std::string& key = parsed.get_ref<const std::string&>();
      if (!open_.back().insert(key).second) repeated_.push_back(key);
    }
    // Returning false would make the parser discard the value.
    return true;
  }

  const std::vector<std::string>& Repeated() const { return repeated_; }

private:
  std::vector<std::set<std::string>> open_;
  std::vector<std::string> repeated_;
};

}  // namespace

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, LoadErrors& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.AddToFile("cannot be read");
    return std::nullopt;
  }
  RepeatedKeyFinder finder;
  nlohmann::json document;
  try {
    // The parser takes its callback by value; without std::ref the names would collect in a copy
    // and this finder would stay empty.
    document = nlohmann::json::parse(in, std::ref(finder));
  } catch (const nlohmann::json::exception& error) {
    errors.AddToFile(std::string("invalid JSON: ") + error.what());
    return std::nullopt;
  }
  for (const std::string& key : finder.Repeated())
    errors.AddToFile("member \"" + key + "\" appears twice in one object");
  if (!finder.Repeated().empty()) return std::nullopt;
  if (!document.is_object()) {
    errors.AddToFile("must hold a JSON object");
    return std::nullopt;
  }
  return document;
}

}  // namespace brimhold
