#include "damage/profile_statistics.h"

#include "platform/context/client_context.h"
#include "profile/player_save_handler.h"

namespace brimhold {

ProfileStatistics& ProfileStatistics::Current() { return ClientContext::Current().Get<ProfileStatistics>(); }

void ProfileStatistics::AddStatistic(CoreStatistic statistic, int amount) {
  counts_[statistic] += amount;
  PlayerSaveHandler::ProgressCommonProperty(statistic, amount);
}

int ProfileStatistics::Count(CoreStatistic statistic) const {
  const auto found = counts_.find(statistic);
  return found == counts_.end() ? 0 : found->second;
}

}  // namespace brimhold
