#include <benchmark/benchmark.h>

#include <vector>

#include "match/event_handler.h"
#include "platform/context/client_context.h"

namespace brimhold {
namespace {

// One raise of a bus event with 100 listeners, each doing a trivial amount of work.
void BM_RaiseWith100Listeners(benchmark::State& state) {
  ClientContext context("bench");
  ContextScope scope(context);
  long total = 0;
  std::vector<Registration> listeners;
  for (int i = 0; i < 100; ++i) {
    listeners.push_back(EventHandler::OnPickupAmmo().Add([&total](int clips) { total += clips; }));
  }
  for (auto _ : state) {
    EventHandler::OnPickupAmmoEvent(1);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_RaiseWith100Listeners);

}  // namespace
}  // namespace brimhold
