/*
 * Runs an ENet host on its own thread and passes packets between the peers of a room. Channel 1
 * packets are copied into the room's pending list and leave in batches on the next tick; packets
 * on other channels are forwarded on arrival. The rooms belong to the thread alone, while the
 * constructor hands it the host and the destructor takes that back after the join.
 */
#include "relay_baseline.h"

#include <enet/enet.h>
#include <pthread.h>
#include <time.h>

#include <chrono>
#include <map>
#include <vector>

#include "platform/net/enet_init.h"

namespace brimhold::bench {

namespace {

constexpr std::size_t kDatagramBytes = 1200;
constexpr auto kTick = std::chrono::milliseconds(50);

double ThreadCpu() {
  timespec used{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

struct Entry {
  // Only compared with members to skip the sender, never dereferenced, so an entry may outlast its
  // peer's connection.
  ENetPeer* from;
  std::vector<enet_uint8> bytes;
};

struct Room {
  std::vector<ENetPeer*> members;
  std::vector<Entry> pending;
};

void Erase(std::vector<ENetPeer*>& members, ENetPeer* peer) {
  for (auto it = members.begin(); it != members.end(); ++it)
    if (*it == peer) {
      members.erase(it);
      return;
    }
}

void Fan(Room& room) {
  std::vector<enet_uint8> datagram;
  auto send = [&](ENetPeer* to) {
    if (datagram.empty()) return;
    enet_peer_send(to, 1, enet_packet_create(datagram.data(), datagram.size(), 0));
    datagram.clear();
  };
  for (ENetPeer* to : room.members) {
    for (const Entry& e : room.pending) {
      if (e.from == to) continue;
      // Three 500-byte entries leave as 1000 and 500 bytes, since the third would make 1500. An
      // entry over the limit by itself goes alone and whole.
      if (datagram.size() + e.bytes.size() > kDatagramBytes) send(to);
      datagram.insert(datagram.end(), e.bytes.begin(), e.bytes.end());
    }
    send(to);
  }
  room.pending.clear();
}

}  // namespace

BaselineRelay::BaselineRelay(std::size_t peerSlots) {
  EnsureEnetInitialised();
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = 0;
  ENetHost* host = enet_host_create(&address, peerSlots, 2, 0, 0);
  if (!host) return;
  host->maximumWaitingData = 4 * 1024 * 1024;
  host->duplicatePeers = peerSlots;
  ENetAddress bound{};
  enet_socket_get_address(host->socket, &bound);
  port_ = bound.port;
  host_ = host;
  thread_ = std::thread([this] { Run(); });
}

BaselineRelay::~BaselineRelay() {
  stop_ = true;
  // The join comes before the destroy because Run uses the host until it sees stop_; its service
  // call waits at most 1 ms.
  if (thread_.joinable()) thread_.join();
  if (host_) enet_host_destroy(static_cast<ENetHost*>(host_));
}

void BaselineRelay::Run() {
  pthread_setname_np(pthread_self(), "relay-baseline");
  auto* host = static_cast<ENetHost*>(host_);
  std::map<enet_uint32, Room> rooms;
  auto next = std::chrono::steady_clock::now() + kTick;
  while (!stop_.load(std::memory_order_relaxed)) {
    ENetEvent event;
    int result = enet_host_service(host, &event, 1);
    while (result > 0) {
      Room* room = event.peer->data ? static_cast<Room*>(event.peer->data) : nullptr;
      switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
          // std::map keeps elements in place as others are added, so the room pointer stored in
          // the peer stays valid.
          room = &rooms[event.data];
          room->members.push_back(event.peer);
          event.peer->data = room;
          break;
        case ENET_EVENT_TYPE_RECEIVE:
          if (event.channelID == 1) {
            room->pending.push_back({event.peer, {event.packet->data, event.packet->data + event.packet->dataLength}});
          } else {
            for (ENetPeer* to : room->members)
              if (to != event.peer) enet_peer_send(to, 0, event.packet);
          }
          // A count of zero means no send queued the packet, as with copied channel 1 data or a
          // room of one, so it is still ours to free.
          if (event.packet->referenceCount == 0) enet_packet_destroy(event.packet);
          break;
        case ENET_EVENT_TYPE_DISCONNECT:
          if (room) Erase(room->members, event.peer);
          event.peer->data = nullptr;
          break;
        case ENET_EVENT_TYPE_NONE:
          break;
      }
      result = enet_host_check_events(host, &event);
    }
    enet_host_flush(host);
    if (std::chrono::steady_clock::now() >= next) {
      for (auto& [id, room] : rooms) Fan(room);
      enet_host_flush(host);
      // Stepping from the planned time rather than from now keeps the average rate when a pass
      // runs late.
      next += kTick;
    }
    cpuSeconds_ = ThreadCpu();
  }
}

}  // namespace brimhold::bench
