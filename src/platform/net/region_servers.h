#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brimhold {

// The lobby address of each region, from a file of "region = HOST:PORT" lines ('#' starts
// a comment; one line per region). data/regions.conf is the example.
struct RegionServer {
  std::string region;
  std::string host;
  std::uint16_t port = 0;
};

// Null, with *error naming the file and line, when a line is not "region = HOST:PORT" or a
// region comes twice; nothing is applied then.
std::optional<std::vector<RegionServer>> LoadRegionServers(const std::string& path, std::string* error);

}  // namespace brimhold
