/*
 * Reads the region file line by line into a list in file order, and gives up the whole list at the
 * first bad line.
 */
#include "platform/net/region_servers.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/net/host_port.h"

namespace brimhold {

namespace {
// Counts '\r' as blank, so files with Windows line ends read the same.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}
}  // namespace

std::optional<std::vector<RegionServer>> LoadRegionServers(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<RegionServer>> {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  };
  std::ifstream file(path);
  if (!file) return fail("cannot be read");
  std::vector<RegionServer> servers;
  std::set<std::string> seen;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    // Without a '#', find gives npos and substr keeps the whole line. Blank and comment lines
    // still count towards the number in an error.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto eq = line.find('=');
    RegionServer server;
    if (eq != std::string::npos) server.region = Trim(line.substr(0, eq));
    // The missing '=' is tested first, so eq + 1 is only formed from a real position.
    if (eq == std::string::npos || server.region.empty() ||
        !ParseHostPort(Trim(line.substr(eq + 1)), server.host, server.port))
      return fail("line " + std::to_string(number) + " is not region = HOST:PORT");
    if (!seen.insert(server.region).second)
      return fail("line " + std::to_string(number) + " names region " + server.region + " again");
    servers.push_back(std::move(server));
  }
  // A readable file without entries gives an empty list, not null.
  return servers;
}

}  // namespace brimhold
