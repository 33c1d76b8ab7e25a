#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log/log.h"

namespace brimhold {

// The reason of the exception being handled: its what(), or "unknown exception". Only
// inside a catch block.
std::string CurrentExceptionReason();

// Calls call() so that nothing it throws goes further: a frame, a handler or a task goes on
// when one callable fails. On an exception failed(reason) runs instead; true when call()
// returned.
template <class Call, class Failed>
requires std::invocable<Call&> && std::invocable<Failed&, const std::string&>
bool GuardedCall(Call&& call, Failed&& failed) {
  try {
    call();
    return true;
  } catch (...) {
    failed(CurrentExceptionReason());
    return false;
  }
}

// The usual guard: a failure is logged as the error "<failure>: <reason>", linked to the
// named object when there is one.
template <class Call>
requires std::invocable<Call&>
bool GuardedCall(Call&& call, std::string_view failure, std::string_view context = {}) {
  return GuardedCall(call, [&](const std::string& reason) { LogError(std::string(failure) + ": " + reason, context); });
}

}  // namespace brimhold
