/*
 * Counts live in the current client context, and a statistic that was never added reads as 0
 * without being created.
 */
#include "damage/profile_statistics.h"

#include "platform/context/client_context.h"

namespace brimhold {

ProfileStatistics& ProfileStatistics::Current() { return ClientContext::Current().Get<ProfileStatistics>(); }

int ProfileStatistics::Count(std::string_view statistic) const {
  const auto found = counts_.find(statistic);
  return found == counts_.end() ? 0 : found->second;
}

}  // namespace brimhold
