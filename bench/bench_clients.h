/*
 * Brings a client context into a room on a benchmark's server by servicing the network until it
 * gets there.
 */
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "platform/context/client_context.h"
#include "platform/net/network_service.h"
#include "server/embedded_server.h"

namespace brimhold {

// The network service of context c, connected to server and in room (created or joined).
inline NetworkService* JoinBenchRoom(ClientContext& c, const server::EmbeddedServer& server, const std::string& room,
                                     bool create) {
  ContextScope scope(c);
  auto& net = NetworkService::Instance();
  ServerSettings s;
  s.Host = server.Host();
  s.Port = server.Port();
  net.ConnectUsingSettings(s);
  // Waits up to 5000 rounds of at least 200 microseconds, so a second or more, then goes on
  // regardless. The service is returned either way, so check InRoom before measuring.
  for (int i = 0; i < 5000 && !net.InLobby(); ++i) {
    net.Service();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  create ? net.CreateRoom(room, {}) : net.JoinRoom(room);
  for (int i = 0; i < 5000 && !net.InRoom(); ++i) {
    net.Service();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return &net;
}

}  // namespace brimhold
