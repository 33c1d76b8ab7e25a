#pragma once

// Several client contexts, one NetworkService each, against a real room server on loopback
// started in this process. The clients and the server run on one simulated clock and are
// stepped in turn on the test's thread, so what a test sees does not depend on how busy the
// machine is; the helpers step until a condition holds, a bounded number of times.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/context/client_context.h"
#include "platform/net/network_service.h"
#include "server/embedded_server.h"

namespace brimhold::testing {

struct ReceivedEvent {
  std::uint8_t code;
  Value payload;
  std::int32_t sender;
};

// Records what the service reports to one client.
class Recorder : public NetCallbacks {
public:
  std::vector<std::string> log;  // callback names in order
  std::vector<ReceivedEvent> events;
  std::vector<PropertyTable> roomUpdates;
  std::vector<std::pair<std::int32_t, PropertyTable>> playerUpdates;
  ErrorCode lastFailure = ErrorCode::Ok;
  DisconnectCause lastCause = DisconnectCause::None;
  std::int32_t lastMaster = 0;
  std::vector<std::int32_t> instantiated, destroyed;
  int roomListUpdates = 0;

  bool Saw(const std::string& name) const {
    for (const auto& entry : log)
      if (entry == name) return true;
    return false;
  }
  void OnConnectedToMaster() override { log.push_back("ConnectedToMaster"); }
  void OnDisconnected(DisconnectCause cause) override {
    log.push_back("Disconnected");
    lastCause = cause;
  }
  void OnJoinedLobby() override { log.push_back("JoinedLobby"); }
  void OnRoomListUpdate(const std::vector<RoomListing>&) override { ++roomListUpdates; }
  void OnCreatedRoom() override { log.push_back("CreatedRoom"); }
  void OnCreateRoomFailed(ErrorCode code, const std::string&) override {
    log.push_back("CreateRoomFailed");
    lastFailure = code;
  }
  void OnJoinedRoom() override { log.push_back("JoinedRoom"); }
  void OnJoinRoomFailed(ErrorCode code, const std::string&) override {
    log.push_back("JoinRoomFailed");
    lastFailure = code;
  }
  void OnJoinRandomFailed(ErrorCode code, const std::string&) override {
    log.push_back("JoinRandomFailed");
    lastFailure = code;
  }
  void OnLeftRoom() override { log.push_back("LeftRoom"); }
  void OnOperationFailed(protocol::OpCode, ErrorCode code) override {
    log.push_back("OperationFailed");
    lastFailure = code;
  }
  void OnPlayerEnteredRoom(const RoomMember& m) override {
    log.push_back("PlayerEntered:" + std::to_string(m.ActorNumber));
  }
  void OnPlayerLeftRoom(const RoomMember& m) override { log.push_back("PlayerLeft:" + std::to_string(m.ActorNumber)); }
  void OnMasterClientSwitched(const RoomMember& m) override {
    log.push_back("MasterSwitched");
    lastMaster = m.ActorNumber;
  }
  void OnRoomPropertiesUpdate(const PropertyTable& t) override { roomUpdates.push_back(t); }
  void OnPlayerPropertiesUpdate(const RoomMember& m, const PropertyTable& t) override {
    playerUpdates.push_back({m.ActorNumber, t});
  }
  void OnInstantiate(NetView& v) override { instantiated.push_back(v.ViewId()); }
  void OnDestroyView(NetView& v) override { destroyed.push_back(v.ViewId()); }
};

// One client: its context, its service and a recorder registered with it.
struct TestClient {
  explicit TestClient(const std::string& name, const double& clock) : context(name) {
    ContextScope scope(context);
    net = &NetworkService::Instance();
    net->SetClock([&clock] { return clock; });
    net->SetNickName(name);
    registration = net->AddCallbackTarget(recorder);
    eventRegistration = net->AddEventCallback([this](std::uint8_t code, const Value& payload, std::int32_t sender) {
      recorder.events.push_back({code, payload, sender});
    });
  }
  // Runs f with this client's context current.
  template <class F> auto With(F&& f) {
    ContextScope scope(context);
    return f(*net);
  }

  ClientContext context;
  NetworkService* net = nullptr;
  Recorder recorder;
  Registration registration, eventRegistration;
};

class NetFixture : public ::testing::Test {
protected:
  static server::ServerConfig TestConfig() {
    server::ServerConfig config;
    config.tickMs = 10;
    return config;
  }

  void StartServer(server::ServerConfig config = TestConfig(), std::shared_ptr<server::RoomGuardFactory> guards = {}) {
    std::string error;
    server_ = server::EmbeddedServer::StartDriven(
        config, [this] { return clock_; }, &error, std::move(guards));
    ASSERT_TRUE(server_) << error;
  }
  void SetUp() override { StartServer(); }
  void TearDown() override {
    clients_.clear();
    server_.reset();
  }

  ServerSettings Settings(const std::string& version = "test") const {
    ServerSettings s;
    s.AppId = "brimhold-test";
    s.AppVersion = version;
    s.Host = server_->Host();
    s.Port = server_->Port();
    return s;
  }

  TestClient& AddClient(const std::string& name) {
    clients_.push_back(std::make_unique<TestClient>(name, clock_));
    return *clients_.back();
  }

  // A client connected and in the lobby.
  TestClient& Connected(const std::string& name, const std::string& version = "test") {
    TestClient& c = AddClient(name);
    c.With([&](NetworkService& n) { return n.ConnectUsingSettings(Settings(version)); });
    EXPECT_TRUE(StepUntil([&] { return c.net->InLobby(); })) << name << " did not reach the lobby";
    return c;
  }

  TestClient& InNewRoom(const std::string& name, const std::string& room, RoomOptions options = {}) {
    TestClient& c = Connected(name);
    c.With([&](NetworkService& n) { return n.CreateRoom(room, options); });
    EXPECT_TRUE(StepUntil([&] { return c.net->InRoom(); })) << name << " did not create " << room;
    return c;
  }

  TestClient& InRoom(const std::string& name, const std::string& room) {
    TestClient& c = Connected(name);
    c.With([&](NetworkService& n) { return n.JoinRoom(room); });
    EXPECT_TRUE(StepUntil([&] { return c.net->InRoom(); })) << name << " did not join " << room;
    return c;
  }

  // Advances the simulated clock by dt, services every client once, then the server.
  void Step(double dt = 0.02) {
    clock_ += dt;
    for (auto& c : clients_)
      c->With([](NetworkService& n) {
        n.Service();
        return 0;
      });
    server_->Step();
    AfterStep();
  }
  // What a fixture adds to every step (nothing here).
  virtual void AfterStep() {}

  // Steps until done() holds; false after maxSteps.
  bool StepUntil(const std::function<bool()>& done, int maxSteps = 3000, double dt = 0.02) {
    for (int i = 0; i < maxSteps; ++i) {
      if (done()) return true;
      Step(dt);
    }
    return done();
  }

  // Steps a fixed number of times (to let traffic that should not come have its chance).
  void Settle(int steps = 60) {
    StepUntil([] { return false; }, steps);
  }

  double clock_ = 1000.0;
  std::unique_ptr<server::EmbeddedServer> server_;
  std::vector<std::unique_ptr<TestClient>> clients_;
};

}  // namespace brimhold::testing
