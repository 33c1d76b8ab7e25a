/*
 * Exercises the network client of a context without any server, through offline mode, refused
 * calls and a connection attempt that is dropped. A ContextScope has to be in force before
 * Instance or Current is used, because both resolve to the client of the context that is current.
 * Callback effects are checked after a Service call, and a target is heard only while its
 * Registration is held.
 */
#include "platform/net/network_service.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

TEST(NetService, OnePerClientContext) {
  ClientContext a("a"), b("b");
  NetworkService* first = nullptr;
  {
    ContextScope scope(a);
    first = &NetworkService::Instance();
    first->SetNickName("alice");
    EXPECT_EQ(&NetworkService::Instance(), first);
  }
  // The first scope has closed by now, so b alone is current; a outlives both scopes, which keeps
  // the pointer in first valid for the comparison.
  ContextScope scope(b);
  EXPECT_NE(&NetworkService::Instance(), first);
  EXPECT_EQ(NetworkService::Instance().NickName(), "");
}

// A component reaches one concern of its context's client; all four are that one client.
TEST(NetService, EachConcernIsTheContextsOneClient) {
  ClientContext a("a"), b("b");
  {
    ContextScope scope(b);
    NetworkService::Instance().SetNickName("bob");
  }
  ContextScope scope(a);
  NetworkService& net = NetworkService::Instance();
  EXPECT_EQ(&NetConnection::Current(), static_cast<NetConnection*>(&net));
  EXPECT_EQ(&NetRoom::Current(), static_cast<NetRoom*>(&net));
  EXPECT_EQ(&NetMessaging::Current(), static_cast<NetMessaging*>(&net));
  EXPECT_EQ(&NetStreams::Current(), static_cast<NetStreams*>(&net));
  EXPECT_EQ(NetConnection::Of(b).NickName(), "bob");
  EXPECT_NE(&NetRoom::Of(b), &NetRoom::Current());

  // What one concern does, the others see.
  struct Joins : NetCallbacks {
    int joined = 0;
    void OnJoinedRoom() override { ++joined; }
  } joins;
  Registration heard = NetRoom::Current().AddCallbackTarget(joins);
  // Refused because no room has been entered yet; the identical call succeeds below once the
  // offline room is joined.
  EXPECT_FALSE(NetMessaging::Current().RaiseEvent(7, Value(), {}));
  ASSERT_TRUE(NetConnection::Current().SetOfflineMode(true));
  ASSERT_TRUE(NetConnection::Current().CreateRoom("solo", {}));
  NetConnection::Current().Service();
  EXPECT_EQ(joins.joined, 1);
  ASSERT_TRUE(NetRoom::Current().InRoom());
  EXPECT_TRUE(NetRoom::Current().IsMasterClient());
  EXPECT_TRUE(NetMessaging::Current().RaiseEvent(7, Value(), {}));
  // A rate of 500 is over the limit and is held to 60. It is set through one concern and read back
  // through the whole client.
  NetStreams::Current().SetSerializationRate(500);
  EXPECT_EQ(net.SerializationRate(), 60);
  EXPECT_FALSE(NetRoom::Of(b).InRoom());
}

struct Throwing : NetCallbacks {
  void OnConnectedToMaster() override { throw std::runtime_error("boom"); }
};
struct Counting : NetCallbacks {
  int connected = 0;
  void OnConnectedToMaster() override { ++connected; }
};

TEST(NetService, ThrowingCallbackIsLoggedAndOthersStillRun) {
  ClientContext context;
  ContextScope scope(context);
  LogCapture log;
  auto& net = NetworkService::Instance();
  Throwing throwing;
  Counting counting;
  // Registered ahead of the counting target, so a dispatch in registration order meets the
  // exception before it reaches the other one.
  Registration first = net.AddCallbackTarget(throwing);
  Registration second = net.AddCallbackTarget(counting);
  ASSERT_TRUE(net.SetOfflineMode(true));
  net.Service();
  EXPECT_EQ(counting.connected, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));

  // A dropped registration hears nothing more.
  second.Reset();
  // Going offline again repeats what raised the callback the first time, so a count still at 1 is
  // due to the reset registration.
  net.SetOfflineMode(false);
  net.SetOfflineMode(true);
  net.Service();
  EXPECT_EQ(counting.connected, 1);
}

TEST(NetService, RefusesWhatItCannotDo) {
  ClientContext context;
  ContextScope scope(context);
  LogCapture log;
  auto& net = NetworkService::Instance();
  EXPECT_FALSE(net.JoinRoom("x"));
  // The table holds an entry, so the refusal cannot be put down to an empty update.
  EXPECT_FALSE(net.SetPlayerProperties([] {
    PropertyTable t;
    t.Set("k", std::int32_t{1});
    return t;
  }()));
  EXPECT_FALSE(net.RaiseEvent(1, Value(), {}));
  EXPECT_EQ(net.Instantiate("rgf", {}, Quat::Identity()), nullptr);
  EXPECT_FALSE(net.CloseConnection(2));
  EXPECT_FALSE(net.ReconnectAndRejoin());
  EXPECT_FALSE(net.InRoom());
  EXPECT_EQ(net.State(), ClientState::PeerCreated);
}

TEST(NetService, DisconnectWhileConnectingEndsAtOnce) {
  ClientContext context;
  ContextScope scope(context);
  auto& net = NetworkService::Instance();
  struct Disconnects : NetCallbacks {
    DisconnectCause cause = DisconnectCause::None;
    void OnDisconnected(DisconnectCause c) override { cause = c; }
  } disconnects;
  Registration r = net.AddCallbackTarget(disconnects);
  ServerSettings nowhere;
  nowhere.Port = 9;  // nothing answers there
  // True means only that the attempt has begun, not that a server was reached.
  ASSERT_TRUE(net.ConnectUsingSettings(nowhere));
  net.Disconnect();
  EXPECT_EQ(net.State(), ClientState::Disconnected);
  // The state changes within Disconnect itself, but the cause is read only after Service has had
  // its chance to deliver the callback.
  net.Service();
  EXPECT_EQ(disconnects.cause, DisconnectCause::DisconnectByClientLogic);
  EXPECT_TRUE(net.ConnectUsingSettings(nowhere));  // free to try again
  net.Disconnect();
}

}  // namespace
}  // namespace brimhold
