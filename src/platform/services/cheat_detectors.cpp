/*
 * A report logs first, then calls the stored reaction directly on the reporter's own call stack; a
 * second start replaces the earlier reaction.
 */
#include "platform/services/cheat_detectors.h"

#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace brimhold {

CheatDetectors& CheatDetectors::Current() { return ClientContext::Current().Get<CheatDetectors>(); }

void CheatDetectors::Start(Reaction onDetected) { onDetected_ = std::move(onDetected); }

void CheatDetectors::Report() {
  LogWarning("Anti-cheat detector fired");
  if (onDetected_) onDetected_();
}

}  // namespace brimhold
