// One lobby across processes through a real redis-server: the room list with 10,000 rooms
// published by three processes, a join redirected to another process against a direct one,
// and the registry traffic a room costs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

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

// One publish and read of the other processes, waited for.
std::optional<server::LobbyListing> SyncNow(server::RoomRegistry& registry, server::LobbyListing own) {
  bool done = false;
  std::optional<server::LobbyListing> read;
  registry.Sync(kScope, std::move(own), [&](std::optional<server::LobbyListing> answer) {
    read = std::move(answer);
    done = true;
  });
  for (int i = 0; i < 200000 && !done; ++i) {
    registry.Poll(0);
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  return read;
}

std::unique_ptr<server::RedisRegistry> Process(const RedisProcess& redis, int index) {
  return std::make_unique<server::RedisRegistry>(*server::ParseRedisUrl(redis.Url()), server::RedisSecurity{},
                                                 "10.0.0." + std::to_string(index) + ":5055");
}

void Pump(NetworkService& net, const std::function<bool()>& done) {
  for (int i = 0; i < 20000 && !done(); ++i) {
    net.Service();
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

// Three processes publish 3,334 rooms each; one of them publishes its own and reads the other
// two (its refresh): the first time (arg 0: a new process reads everything) and when nothing
// changed (arg 1: only the stamps are read).
void BM_RegistryReadOfTenThousandRooms(benchmark::State& state) {
  RedisProcess redis;
  if (!redis.Ready()) return state.SkipWithError("redis-server is not available");
  std::vector<std::unique_ptr<server::RedisRegistry>> processes;
  for (int p = 0; p < 3; ++p) {
    processes.push_back(Process(redis, p));
    SyncNow(*processes.back(), SyntheticRooms(p * 3334, 3334, processes.back()->Address()));
  }
  const server::LobbyListing own = SyntheticRooms(0, 3334, processes[0]->Address());
  std::size_t rooms = 0;
  for (auto _ : state) {
    if (state.range(0) == 0) {
      state.PauseTiming();
      processes[0] = Process(redis, 0);
      SyncNow(*processes[0], {});  // connected, nothing read yet that counts
      processes[0] = Process(redis, 0);
      state.ResumeTiming();
    }
    rooms = SyncNow(*processes[0], own).value_or(server::LobbyListing{}).rooms.size();
  }
  state.counters["rooms_read"] = static_cast<double>(rooms);
}
BENCHMARK(BM_RegistryReadOfTenThousandRooms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A client joins the lobby of a process that lists 10,000 rooms of three processes (its
// own share published through the registry too): the time to its room list.
void BM_RoomListOfTenThousandRoomsToAClient(benchmark::State& state) {
  RedisProcess redis;
  if (!redis.Ready()) return state.SkipWithError("redis-server is not available");
  std::vector<std::unique_ptr<server::RedisRegistry>> publishers;
  for (int p = 0; p < 3; ++p) {
    publishers.push_back(Process(redis, p));
    SyncNow(*publishers.back(), SyntheticRooms(p * 3334, 3334, publishers.back()->Address()));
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
      SyncNow(*publisher, SyntheticRooms(first, 3334, publisher->Address()));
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

// Bytes a process sends the registry per room per minute: one publish and read a second (the
// default refresh) of 1,000 unchanged rooms of one player each.
void BM_RegistryTrafficPerRoom(benchmark::State& state) {
  RedisProcess redis;
  if (!redis.Ready()) return state.SkipWithError("redis-server is not available");
  auto registry = Process(redis, 1);
  server::RedisRegistry& process = *registry;
  const server::LobbyListing listing = SyntheticRooms(0, 1000, process.Address());
  SyncNow(process, listing);  // written whole once; renewed from then on
  const std::uint64_t bytesBefore = process.CommandBytes(), commandsBefore = process.Commands();
  std::uint64_t publishes = 0;
  for (auto _ : state) {
    SyncNow(process, listing);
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
