/*
 * Measures engine frames and named calls over 10000 objects. Each benchmark first makes its own
 * client, because objects are created in whichever client is current, and then fills it before
 * timing. The two scheduling benchmarks differ only in whether the frame that follows the Invoke
 * calls is timed.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/context/client_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/world.h"

namespace brimhold {
namespace {

constexpr int kCount = 10000;

struct Mover : Component {
  void Update() override { transform().localPosition.x += Time::Current().deltaTime(); }
};

struct Ticker : Component {
  int fired = 0;
  // The name registered here must match the one passed to Invoke. The callback captures this, so
  // it is valid only as long as the component.
  Ticker() {
    RegisterInvokable("Tick", [this] { ++fired; });
  }
};

// One client with a manual clock, made current for the benchmark's lifetime.
struct BenchClient {
  ClientContext context{"bench"};
  ContextScope scope{context};
  Engine& engine = Engine::Current();
  BenchClient() { engine.SetClock(std::make_unique<ManualClock>(1.0 / 60.0)); }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  BenchClient client;
  for (int i = 0; i < kCount; ++i) GameObject::Create("mover")->AddComponent<Mover>();
  client.engine.Step();  // runs every Start
  for (auto _ : state) client.engine.Step();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Unit(benchmark::kMicrosecond);

// Needs a current client, so call it after BenchClient is constructed. The returned pointers do
// not own the components.
std::vector<Ticker*> MakeTickers() {
  std::vector<Ticker*> tickers;
  for (int i = 0; i < kCount; ++i) tickers.push_back(GameObject::Create("ticker")->AddComponent<Ticker>());
  return tickers;
}

void BM_ScheduleNamedCalls(benchmark::State& state) {
  BenchClient client;
  const std::vector<Ticker*> tickers = MakeTickers();
  for (auto _ : state) {
    for (Ticker* ticker : tickers) ticker->Invoke("Tick", 0);
    // The frame that runs the queued calls is left out of the timing, yet it must happen: without
    // it, calls would pile up from one iteration to the next.
    state.PauseTiming();
    client.engine.Step();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ScheduleNamedCalls)->Unit(benchmark::kMicrosecond);

void BM_ScheduleAndFireNamedCalls(benchmark::State& state) {
  BenchClient client;
  const std::vector<Ticker*> tickers = MakeTickers();
  for (auto _ : state) {
    for (Ticker* ticker : tickers) ticker->Invoke("Tick", 0);
    // Timed here, so the result covers queuing, firing and the rest of a frame with 10000 objects.
    client.engine.Step();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ScheduleAndFireNamedCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
