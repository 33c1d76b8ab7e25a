#include "stop_signal.h"

#include <csignal>

namespace brimhold {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

}  // namespace

void InstallStopSignals() {
  stopRequested = 0;  // a new run starts with no stop pending
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
}

bool StopRequested() { return stopRequested != 0; }

}  // namespace brimhold
