#include "platform/context/client_context.h"

#include <atomic>

namespace brimhold {

ClientContext::ClientContext(std::string name) : name_(std::move(name)) {}

ClientContext::~ClientContext() {
  // States may refer to states created before them, so the newest goes first.
  // A state torn down here may still create another; that one is torn down too.
  while (!creationOrder_.empty()) {
    const std::size_t id = creationOrder_.back();
    creationOrder_.pop_back();
    states_[id].reset();
  }
  if (CurrentPointer() == this) CurrentPointer() = nullptr;
}

std::size_t ClientContext::NextTypeSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

ClientContext*& ClientContext::CurrentPointer() {
  thread_local ClientContext* current = nullptr;
  return current;
}

ClientContext& ClientContext::Current() {
  ClientContext*& current = CurrentPointer();
  if (current) return *current;
  static ClientContext processDefault("default");
  return processDefault;
}

ContextScope::ContextScope(ClientContext& context) : previous_(ClientContext::CurrentPointer()) {
  ClientContext::CurrentPointer() = &context;
}

ContextScope::~ContextScope() { ClientContext::CurrentPointer() = previous_; }

}  // namespace brimhold
