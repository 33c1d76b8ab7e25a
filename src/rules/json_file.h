#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/json/json.h"
#include "platform/json/json_reader.h"

namespace brimhold {

// Reads a data file that holds one JSON object. A file that cannot be read, is not valid JSON,
// repeats a member name within one object or holds something else is reported to reader, and
// nothing is returned.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, JsonReader& reader);

// The same checks on text already read; reader names the source.
std::optional<Json> ParseJsonObject(std::string_view text, JsonReader& reader);

}  // namespace brimhold
