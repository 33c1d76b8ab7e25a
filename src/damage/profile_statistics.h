#pragma once

#include <map>

#include "profile/save_fields.h"

namespace brimhold {

// The profile's statistics that a match adds to (`Deaths`, `Kills`, `Headshots`): each
// addition goes to the save handler, which keeps the profile, and is counted here for this
// run of the client.
class ProfileStatistics {
public:
  static constexpr CoreStatistic Deaths = CoreStatistic::Deaths;
  static constexpr CoreStatistic Kills = CoreStatistic::Kills;
  static constexpr CoreStatistic Headshots = CoreStatistic::Headshots;

  // The statistics of the current client context.
  static ProfileStatistics& Current();

  void AddStatistic(CoreStatistic statistic, int amount);
  int Count(CoreStatistic statistic) const;

private:
  std::map<CoreStatistic, int> counts_;
};

}  // namespace brimhold
