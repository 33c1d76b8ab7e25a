#include "platform/context/client_context.h"

#include <atomic>

#include "platform/log/log.h"

namespace brimhold {
namespace {

// This thread's own contexts that are alive, the process default not counted.
thread_local int ownContexts = 0;
thread_local int strayDefaultUses = 0;
thread_local bool warnedSinceOwnContextsBegan = false;

}  // namespace

ClientContext::ClientContext(std::string name) : name_(std::move(name)) { ++ownContexts; }

ClientContext::ClientContext(ProcessDefault) : name_("default"), counted_(false) {}

ClientContext::~ClientContext() {
  {
    // States may refer to states created before them, so the newest goes first. What a
    // state reaches while it is torn down is its own context; one it creates then is torn
    // down too.
    ContextScope scope(*this);
    while (!creationOrder_.empty()) {
      const std::size_t id = creationOrder_.back();
      creationOrder_.pop_back();
      states_[id].reset();
    }
  }
  if (CurrentPointer() == this) CurrentPointer() = nullptr;
  if (counted_ && --ownContexts == 0) warnedSinceOwnContextsBegan = false;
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
  static ClientContext processDefault{ProcessDefault{}};
  if (ownContexts > 0) NoteStrayDefaultUse(processDefault);
  return processDefault;
}

int ClientContext::StrayDefaultUses() { return strayDefaultUses; }

void ClientContext::NoteStrayDefaultUse(ClientContext& processDefault) {
  ++strayDefaultUses;
  if (warnedSinceOwnContextsBegan) return;
  warnedSinceOwnContextsBegan = true;
  // Straight to the default's sink: the log's own lookup would come back here.
  processDefault.Get<LogSink>().Write(
      LogLevel::Warning,
      "The default client context was used while other client contexts exist; a ContextScope is missing.");
}

ContextScope::ContextScope(ClientContext& context) : previous_(ClientContext::CurrentPointer()) {
  ClientContext::CurrentPointer() = &context;
}

ContextScope::~ContextScope() { ClientContext::CurrentPointer() = previous_; }

}  // namespace brimhold
