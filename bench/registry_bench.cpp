// One lobby across processes through a real redis-server: the room list with 10,000 rooms
// published by three processes, a join redirected to another process against a direct one,
// and the registry traffic a room costs.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_clients.h"
#include "server/registry_redis.h"
#include "tests/server/redis_process.h"

namespace brimhold {
namespace {

using testing::RedisProcess;

const std::string kScope = "8:brimhold:5:3.345";  // the game's lobby, as the server names it

server::LobbyListing SyntheticRooms(int first, int count, const std::string& owner) {
  server::LobbyListing listing;
  for (int i = first; i < first + count; ++i) {
    protocol::RoomInfo info{"room-" + std::to_string(i), 1, 12, true, {}};
    info.properties.Set("map", std::string("capital"));
    info.properties.Set("mode", std::string("tdm"));
    listing.rooms.push_back({info, true, 1, owner});
    listing.players.push_back({"player-" + std::to_string(i), true, info.name});
  }
  return listing;
}

void Pump(NetworkService& net, const std::function<bool()>& done) {
  for (int i = 0; i < 20000 && !done(); ++i) {
    net.Service();
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

// Three processes publish 3,334 rooms each; one of them reads the other two (its refresh).
void BM_RegistryReadOfTenThousandRooms(benchmark::State& state) {
  RedisProcess redis;
  if (!redis.Ready()) return state.SkipWithError("redis-server is not available");
  const auto where = *server::ParseRedisUrl(redis.Url());
  std::vector<std::unique_ptr<server::RedisRegistry>> processes;
  for (int p = 0; p < 3; ++p) {
    processes.push_back(std::make_unique<server::RedisRegistry>(where, "10.0.0." + std::to_string(p) + ":5055"));
    processes.back()->Publish(kScope, SyntheticRooms(p * 3334, 3334, processes.back()->Address()));
  }
  std::size_t rooms = 0;
  for (auto _ : state) rooms = processes[0]->Others(kScope).rooms.size();
  state.counters["rooms_read"] = static_cast<double>(rooms);
}
BENCHMARK(BM_RegistryReadOfTenThousandRooms)->Unit(benchmark::kMillisecond);

// A client joins the lobby of a process that lists 10,000 rooms of three processes (its
// own share published through the registry too): the time to its room list.
void BM_RoomListOfTenThousandRoomsToAClient(benchmark::State& state) {
  RedisProcess redis;
  if (!redis.Ready()) return state.SkipWithError("redis-server is not available");
  const auto where = *server::ParseRedisUrl(redis.Url());
  std::vector<std::unique_ptr<server::RedisRegistry>> publishers;
  for (int p = 0; p < 3; ++p) {
    publishers.push_back(std::make_unique<server::RedisRegistry>(where, "10.0.0." + std::to_string(p) + ":5055"));
    publishers.back()->Publish(kScope, SyntheticRooms(p * 3334, 3334, publishers.back()->Address()));
  }
  server::ServerConfig config;
  config.registry = redis.Url();
  auto entry = server::EmbeddedServer::Start(config);
  ClientContext c("client");
  ContextScope scope(c);
  auto& net = NetworkService::Instance();
  ServerSettings s;
  s.Host = entry->Host();
  s.Port = entry->Port();
  net.ConnectUsingSettings(s);
  Pump(net, [&] { return net.InLobby() && net.CountOfRooms() > 1000; });
  std::size_t listed = 0;
  for (auto _ : state) {
    state.PauseTiming();  // what the three processes renew every second
    for (auto& publisher : publishers) {
      const int first = static_cast<int>(&publisher - publishers.data()) * 3334;
      publisher->Publish(kScope, SyntheticRooms(first, 3334, publisher->Address()));
    }
    state.ResumeTiming();
    net.LeaveLobby();
    net.Service();
    net.JoinLobby();
    Pump(net, [&] { return net.InLobby() && net.CountOfRooms() > 1000; });
    listed = net.RoomList().size();
  }
  state.counters["rooms_listed"] = static_cast<double>(listed);
  state.counters["players_in_rooms"] = net.CountOfPlayersInRooms();
}
BENCHMARK(BM_RoomListOfTenThousandRoomsToAClient)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Joining a room of another process (redirect, reconnect, ticket) and of the process the
// client is on; the difference is what the redirect adds.
void BM_JoinAcrossProcesses(benchmark::State& state) {
  const bool redirected = state.range(0) == 1;
  RedisProcess redis;
  if (!redis.Ready()) return state.SkipWithError("redis-server is not available");
  server::ServerConfig config;
  config.registry = redis.Url();
  auto owner = server::EmbeddedServer::Start(config);
  auto entry = server::EmbeddedServer::Start(config);
  ClientContext hostContext("host"), guestContext("guest");
  NetworkService* host = JoinBenchRoom(hostContext, *owner, "arena", true);
  ContextScope scope(guestContext);
  auto& guest = NetworkService::Instance();
  guest.SetUserId("guest");
  for (auto _ : state) {
    state.PauseTiming();
    {
      ContextScope hostScope(hostContext);
      host->Service();
    }
    ServerSettings s;
    s.Host = "127.0.0.1";
    s.Port = redirected ? entry->Port() : owner->Port();
    guest.ConnectUsingSettings(s);
    Pump(guest, [&] { return guest.InLobby(); });
    state.ResumeTiming();
    guest.JoinRoom("arena");
    Pump(guest, [&] { return guest.InRoom(); });
    state.PauseTiming();
    if (!guest.InRoom()) state.SkipWithError("the join did not arrive");
    guest.Disconnect();
    Pump(guest, [&] { return guest.State() == ClientState::Disconnected; });
    state.ResumeTiming();
  }
}
BENCHMARK(BM_JoinAcrossProcesses)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// Bytes a process sends the registry per room per minute: one publish a second (the
// default refresh) of 1,000 rooms of one player each.
void BM_RegistryTrafficPerRoom(benchmark::State& state) {
  RedisProcess redis;
  if (!redis.Ready()) return state.SkipWithError("redis-server is not available");
  server::RedisRegistry process(*server::ParseRedisUrl(redis.Url()), "10.0.0.1:5055");
  const server::LobbyListing listing = SyntheticRooms(0, 1000, process.Address());
  const std::uint64_t bytesBefore = process.CommandBytes(), commandsBefore = process.Commands();
  std::uint64_t publishes = 0;
  for (auto _ : state) {
    process.Publish(kScope, listing);
    ++publishes;
  }
  const double perMinute = 60.0 * 1000.0 / server::RegistryTiming{}.refreshMs;
  state.counters["bytes_per_room_per_minute"] =
      static_cast<double>(process.CommandBytes() - bytesBefore) / publishes / 1000.0 * perMinute;
  state.counters["commands_per_room_per_minute"] =
      static_cast<double>(process.Commands() - commandsBefore) / publishes / 1000.0 * perMinute;
}
BENCHMARK(BM_RegistryTrafficPerRoom)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brimhold
