/*
 * Puts a server under steady stream load from several threads and measures what the clients
 * receive. The clients are either bot swarms of the game or bare ENet peers that serve as the
 * baseline, and both follow one shared phase, which the controlling thread moves forward and the
 * workers poll. Call WaitPlaying, then Measure once: it ends the workers, joins them and merges
 * their reports. RawPeer stands apart as a single connection for sending a reliable packet and
 * noticing one that arrives.
 */
#include "bench_load.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>

#include "platform/net/enet_init.h"
#include "platform/net/enet_loopback.h"

namespace brimhold::bench {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStreamPeriod = std::chrono::milliseconds(100);

void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// One plain ENet player of the baseline: its own host (a socket, as a real client has).
struct RawPlayer {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  bool connected = false;
  Clock::time_point nextSend;
  std::uint64_t bytesAtStart = 0;
};

}  // namespace

int LoadThreads(int rooms) {
  // hardware_concurrency may return 0, hence the floor of 2. With 12 cores, 20 rooms get 6 threads
  // and 3 rooms get 3.
  const int cores = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  return std::clamp(rooms, 1, std::min(8, cores / 2));
}

template <class Run> StreamLoad::StreamLoad(int rooms, Run run) {
  const int threads = LoadThreads(rooms);
  shared_->reports.resize(threads);
  for (int t = 0; t < threads; ++t) {
    // Integer division spreads the remainder: 10 rooms on 4 threads start at 0, 2, 5 and 7 and
    // count 2, 3, 2 and 3. reports has its full size before a thread starts, so each thread can
    // write its own slot without a lock.
    const int first = rooms * t / threads, count = rooms * (t + 1) / threads - first;
    threads_.emplace_back([run, t, first, count, shared = shared_.get()] { run(*shared, t, first, count); });
  }
}

StreamLoad StreamLoad::Swarms(const std::string& host, std::uint16_t port, int rooms, int playersPerRoom, bool probes) {
  return StreamLoad(rooms, [=](Shared& shared, int t, int, int count) {
    BotSwarm::Config config;
    config.probeEvents = probes;
    config.server.AppId = "bench";
    config.server.Host = host;
    config.server.Port = port;
    config.rooms = count;
    config.playersPerRoom = playersPerRoom;
    // The thread number keeps the room names of different swarms apart.
    config.roomPrefix = "load" + std::to_string(t);
    BotSwarm swarm(config);
    auto stepWhile = [&](int phase) {
      while (shared.phase.load() == phase) {
        swarm.Step();
        Nap();
      }
    };
    // Also ends when the phase moves on, so a swarm that cannot fill its rooms does not hang the
    // run. The loops below wait on one phase each, so a jump to Done passes through them all.
    while (!swarm.AllPlaying() && shared.phase.load() == Joining) {
      swarm.Step();
      Nap();
    }
    if (swarm.AllPlaying()) ++shared.playing;
    stepWhile(Joining);
    stepWhile(Warm);
    swarm.StartMeasuring();
    stepWhile(Measuring);
    swarm.StopSending();  // let the last events arrive before counting losses
    stepWhile(Draining);
    const BotSwarm::Report r = swarm.Measure();
    shared.reports[t] = {r.clients, r.seconds, r.bytesInPerClientPerSecond, r.streamsPerClientPerSecond,
                         r.reliableLost};
  });
}

StreamLoad StreamLoad::Raw(std::uint16_t port, int rooms, int playersPerRoom, std::size_t entryBytes) {
  return StreamLoad(rooms, [=](Shared& shared, int t, int first, int count) {
    EnsureEnetInitialised();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    std::vector<RawPlayer> players(static_cast<std::size_t>(count * playersPerRoom));
    for (std::size_t i = 0; i < players.size(); ++i) {
      RawPlayer& p = players[i];
      p.host = enet_host_create(nullptr, 1, 2, 0, 0);
      // The room number travels as ENet's connect data. With first 2 and 32 players per room,
      // player 40 goes to room 3.
      p.peer = enet_host_connect(p.host, &address, 2, static_cast<enet_uint32>(first + i / playersPerRoom));
      p.nextSend = Clock::now() + kStreamPeriod * static_cast<int>(i % 100) / 100;  // spread over the period
    }
    const std::vector<enet_uint8> entry(entryBytes, 0x5a);
    std::uint64_t entries = 0;
    std::size_t connected = 0;
    bool counting = false;
    Clock::time_point start;
    auto step = [&](bool streaming) {
      for (RawPlayer& p : players) {
        ENetEvent event;
        while (enet_host_service(p.host, &event, 0) > 0) {
          if (event.type == ENET_EVENT_TYPE_CONNECT) {
            // exchange returns the old flag, so a player is counted once.
            connected += !std::exchange(p.connected, true);
            KeepStreamsOnLoopback(p.peer);  // as the game's client does
          }
          if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
          // A packet may carry several entries: 120 bytes of 40-byte entries count as 3.
          if (counting && event.channelID == 1) entries += event.packet->dataLength / entryBytes;
          enet_packet_destroy(event.packet);
        }
        if (streaming && p.connected && Clock::now() >= p.nextSend) {
          enet_peer_send(p.peer, 1, enet_packet_create(entry.data(), entry.size(), 0));
          enet_host_flush(p.host);
          // Adding to the planned time instead of to the current one keeps the average rate when a
          // round runs late.
          p.nextSend += kStreamPeriod;
        }
      }
      Nap();
    };
    while (connected < players.size() && shared.phase.load() == Joining) step(false);
    if (connected == players.size()) ++shared.playing;
    while (shared.phase.load() <= Warm) step(true);
    counting = true;
    start = Clock::now();
    for (RawPlayer& p : players) p.bytesAtStart = p.host->totalReceivedData;
    while (shared.phase.load() == Measuring) step(true);
    const double seconds = Seconds(start);
    std::uint64_t bytes = 0;
    for (RawPlayer& p : players) bytes += p.host->totalReceivedData - p.bytesAtStart;
    counting = false;
    while (shared.phase.load() == Draining) step(false);
    const double clients = static_cast<double>(players.size());
    shared.reports[t] = {static_cast<int>(players.size()), seconds, static_cast<double>(bytes) / clients / seconds,
                         static_cast<double>(entries) / clients / seconds, 0};
    for (RawPlayer& p : players) enet_host_destroy(p.host);
  });
}

RawPeer::RawPeer(std::uint16_t port, std::uint32_t room) {
  EnsureEnetInitialised();
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = port;
  auto* host = enet_host_create(nullptr, 1, 2, 0, 0);
  host_ = host;
  if (host) peer_ = enet_host_connect(host, &address, 2, room);
}

RawPeer::~RawPeer() {
  // Destroying the host frees its peer too, without telling the server.
  if (host_) enet_host_destroy(static_cast<ENetHost*>(host_));
}

bool RawPeer::Connect() {
  if (!peer_) return false;
  ENetEvent event;
  // A refused connection is not told apart from a slow one, so it also takes the full five
  // seconds.
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < deadline)
    if (enet_host_service(static_cast<ENetHost*>(host_), &event, 1) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
      return true;
  return false;
}

void RawPeer::SendReliable() {
  const enet_uint8 probe[8] = {};
  enet_peer_send(static_cast<ENetPeer*>(peer_), 0, enet_packet_create(probe, sizeof probe, ENET_PACKET_FLAG_RELIABLE));
  enet_host_flush(static_cast<ENetHost*>(host_));
}

bool RawPeer::ReceivedReliable() {
  ENetEvent event;
  bool got = false;
  // Empties the queue even after a hit, so a later call does not report a packet that was already
  // waiting now.
  while (enet_host_service(static_cast<ENetHost*>(host_), &event, 0) > 0) {
    if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
    got = got || event.channelID == 0;
    enet_packet_destroy(event.packet);
  }
  return got;
}

StreamLoad::~StreamLoad() {
  if (!shared_) return;
  Advance(Done);
  for (std::thread& t : threads_) t.join();
}

void StreamLoad::Advance(Phase phase) { shared_->phase = phase; }

bool StreamLoad::WaitPlaying() {
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (shared_->playing.load() < static_cast<int>(threads_.size()) && Clock::now() < deadline) Nap();
  // Workers are moved out of Joining even on a timeout; the return value tells whether all of them
  // were playing.
  Advance(Warm);
  return shared_->playing.load() == static_cast<int>(threads_.size());
}

LoadReport StreamLoad::Measure(double seconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // every stream at its rate
  Advance(Measuring);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  Advance(Draining);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Advance(Done);
  // A worker writes its report near its end, so the reports are read after the join.
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  LoadReport sum;
  for (const LoadReport& r : shared_->reports) {
    sum.clients += r.clients;
    sum.seconds = std::max(sum.seconds, r.seconds);
    // Averages are weighted by clients: 64 at 100 bytes and 32 at 130 give (6400 + 4160) / 96 =
    // 110.
    sum.bytesInPerClientPerSecond += r.bytesInPerClientPerSecond * r.clients;
    sum.entriesPerClientPerSecond += r.entriesPerClientPerSecond * r.clients;
    sum.reliableLost += r.reliableLost;
  }
  sum.bytesInPerClientPerSecond /= std::max(1, sum.clients);
  sum.entriesPerClientPerSecond /= std::max(1, sum.clients);
  return sum;
}

}  // namespace brimhold::bench
