#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

namespace brimhold {

// One client's ENet connection to a room server: a host with a single peer.
class ClientTransport {
public:
  struct Event {
    enum class Type { Connected, Received, Disconnected } type = Type::Received;
    std::uint8_t channel = 0;
    std::vector<std::uint8_t> bytes;
    std::uint32_t data = 0;  // disconnect cause sent by the server
  };

  ClientTransport() = default;
  ~ClientTransport();
  ClientTransport(const ClientTransport&) = delete;
  ClientTransport& operator=(const ClientTransport&) = delete;

  // Starts connecting; the outcome arrives as a Connected or Disconnected event.
  bool Connect(const std::string& host, std::uint16_t port, std::string* error);
  bool Send(std::uint8_t channel, const std::vector<std::uint8_t>& bytes);
  // Polls the socket without waiting; false when nothing more is there.
  bool Poll(Event& out);
  void Flush();
  // Graceful: the server is told; a Disconnected event follows.
  void Disconnect();
  // At once, without telling the server (the server times the peer out).
  void Drop();
  bool Active() const { return peer_ != nullptr; }

  std::uint64_t BytesSent() const;
  std::uint64_t BytesReceived() const;

private:
  void DestroyHost();
  _ENetHost* host_ = nullptr;
  _ENetPeer* peer_ = nullptr;
  std::uint64_t sentBefore_ = 0, receivedBefore_ = 0;  // of hosts already destroyed
};

}  // namespace brimhold
