#pragma once

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "content/load_errors.h"

namespace brimhold {

// Reads a data file that holds one JSON object. A file that cannot be read, is not valid JSON,
// repeats a member name within one object or holds something else is reported, and nothing
// is returned.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, LoadErrors& errors);

}  // namespace brimhold
