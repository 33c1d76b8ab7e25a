#pragma once

#include <map>
#include <string>
#include <string_view>

namespace brimhold {

// The profile's statistics that a match adds to (`Deaths`, `Kills`, `Headshots`), counted
// per client for this run; the save handler reads them from here.
class ProfileStatistics {
public:
  static constexpr std::string_view Deaths = "Deaths";
  static constexpr std::string_view Kills = "Kills";
  static constexpr std::string_view Headshots = "Headshots";

  // The statistics of the current client context.
  static ProfileStatistics& Current();

  void AddStatistic(std::string_view statistic, int amount) { counts_[std::string(statistic)] += amount; }
  int Count(std::string_view statistic) const;

private:
  std::map<std::string, int, std::less<>> counts_;
};

}  // namespace brimhold
