// The room server under the worst single hostile peer we know, one that stays just inside
// the message rate: the server's CPU, and what one honest player's events take meanwhile.
//   0: no hostile peer (the reference)
//   1: 60 KB events to the room, as many as the rate allows
//   2: 60 KB events for the room cache
//   3: friend lookups of 256 user ids
//   4: room-property writes of 8 KB values by a non-master

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "bench_clients.h"
#include "platform/context/client_context.h"
#include "platform/net/network_service.h"
#include "server/embedded_server.h"

namespace brimhold {
namespace {

using Clock = std::chrono::steady_clock;

void Attack(NetworkService& evil, int kind, int n) {
  const Value blob(ValueArray{std::string(30 * 1024, 'x'), std::string(30 * 1024, 'y')});
  switch (kind) {
    case 1:
      evil.RaiseEvent(9, blob, RaiseEventOptions{});
      break;
    case 2:
      evil.RaiseEvent(9, blob, RaiseEventOptions{ReceiverGroup::Others, {}, EventCaching::AddToRoomCache});
      break;
    case 3: {
      std::vector<std::string> ids(256);
      for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = "user" + std::to_string(n * 256 + i);
      evil.FindFriends(ids);
      break;
    }
    case 4: {
      PropertyTable big;
      big.Set("k" + std::to_string(n % 16), std::string(8000, 'p'));
      evil.SetRoomProperties(big);
      break;
    }
    default:
      break;
  }
}

void BM_ServerUnderHostilePeer(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  auto embedded = server::EmbeddedServer::Start();
  ClientContext a("a"), b("b"), e("evil");
  NetworkService* sender = JoinBenchRoom(a, *embedded, "arena", true);
  NetworkService* receiver = JoinBenchRoom(b, *embedded, "arena", false);
  NetworkService* evil = JoinBenchRoom(e, *embedded, "arena", false);
  int got = 0;
  Registration listen;
  {
    ContextScope scope(b);
    listen = receiver->AddEventCallback([&](std::uint8_t code, const Value&, std::int32_t) { got += code == 4; });
  }
  constexpr double kRate = 290;  // just under the server's 300 a second
  std::vector<double> samples;
  int attacks = 0;
  const auto start = Clock::now();
  const double cpuBefore = embedded->CpuSeconds();
  auto attackDue = [&] {
    ContextScope scope(e);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    while (kind != 0 && attacks < elapsed * kRate) Attack(*evil, kind, attacks++);
    evil->Service();
  };
  for (auto _ : state) {
    const int before = got;
    const auto sent = Clock::now();
    {
      ContextScope scope(a);
      sender->RaiseEvent(4, std::int32_t{1}, RaiseEventOptions{});
      sender->Service();
    }
    while (got == before && Clock::now() - sent < std::chrono::seconds(1)) {
      {
        ContextScope scope(b);
        receiver->Service();
      }
      attackDue();
    }
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
    // An honest player sends a few events a second, not a stream of them.
    const auto next = Clock::now() + std::chrono::milliseconds(5);
    while (Clock::now() < next) {
      {
        ContextScope scope(a);
        sender->Service();
      }
      {
        ContextScope scope(b);
        receiver->Service();
      }
      attackDue();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  std::sort(samples.begin(), samples.end());
  auto at = [&](double p) {
    return samples[std::min(samples.size() - 1, static_cast<std::size_t>(p * samples.size()))];
  };
  state.counters["server_core_fraction"] = (embedded->CpuSeconds() - cpuBefore) / wall;
  state.counters["honest_p50_ms"] = at(0.50);
  state.counters["honest_p99_ms"] = at(0.99);
  state.counters["attacks_per_s"] = attacks / wall;
  state.counters["evil_connected"] = evil->IsConnected() ? 1 : 0;
  listen.Reset();
}
BENCHMARK(BM_ServerUnderHostilePeer)->DenseRange(0, 4)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brimhold
