#include "bots/bot_navigation.h"

#include "content/map_data.h"

namespace brimhold {

// Straight toward the goal; the unsticking finds a way round what is in between.
std::vector<Vec3> BotPath(const MapData&, Vec3, Vec3 to) { return {to}; }

}  // namespace brimhold
