/*
 * Connects the shared loading screen to the match's load-begin and queue-activation events.
 */
#include "match/utility_ui_start.h"

#include "match/event_handler.h"
#include "util/utility_ui.h"

namespace brimhold {

void StartUtilityUI() { UtilityUI::FollowLoads(EventHandler::OnLoadBegin(), EventHandler::OnQueueActivation()); }

}  // namespace brimhold
