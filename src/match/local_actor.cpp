/*
 * Answers the local actor number by calling a function held per client context, so nothing is
 * cached here.
 */
#include "match/local_actor.h"

#include <utility>

#include "platform/context/client_context.h"

namespace brimhold {
namespace {

struct LocalActorState {
  LocalActor::Source source;
};

}  // namespace

int LocalActor::Number() {
  const auto& source = ClientContext::Current().Get<LocalActorState>().source;
  // Calling an empty std::function would throw, hence the test.
  return source ? source() : None;
}

void LocalActor::SetSource(Source source) {
  ClientContext::Current().Get<LocalActorState>().source = std::move(source);
}

}  // namespace brimhold
