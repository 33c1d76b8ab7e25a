/*
 * Erases a trigger as it is read, so one set twice beforehand still counts once.
 */
#include "animation/animation_parameters.h"

namespace brimhold {

bool AnimationParameters::ConsumeTrigger(std::string_view name) {
  const auto at = triggers_.find(name);
  if (at == triggers_.end()) return false;
  triggers_.erase(at);
  return true;
}

}  // namespace brimhold
