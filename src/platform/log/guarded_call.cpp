/*
 * Rethrows the exception being handled to sort it by type; with none, throw terminates the
 * program.
 */
#include "platform/log/guarded_call.h"

#include <exception>

namespace brimhold {

std::string CurrentExceptionReason() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace brimhold
