/*
 * Checks networked objects: creating and destroying them, remote calls on them, and their streamed
 * state. One client instantiates, and the tests step until the others can find the view by its id,
 * since a view on another client exists only after the message has arrived. Handlers and observers
 * are attached to each client's own copy of the view, and they stay attached while their
 * Registration is held.
 */
#include "net_test_support.h"

namespace brimhold::testing {
namespace {

class NetObjects : public NetFixture {};

TEST_F(NetObjects, InstantiationsReachLateJoinersAndGoWithTheirOwner) {
  TestClient& a = InNewRoom("a", "objs");
  TestClient& b = InRoom("b", "objs");
  NetView* view = a.With([](NetworkService& n) {
    return n.Instantiate("rgf", Vec3{1, 2, 3}, Quat::Identity(), 0,
                         ValueArray{std::int32_t{100}, std::int32_t{7}, std::int32_t{0}});
  });
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsMine());
  // The first object made by actor 1 gets this id; the tests below use the number to find the same
  // object on other clients.
  EXPECT_EQ(view->ViewId(), 1001);
  EXPECT_EQ(a.recorder.instantiated, (std::vector<std::int32_t>{1001}));  // at once, here
  ASSERT_TRUE(StepUntil([&] { return b.recorder.instantiated.size() == 1; }));

  // c was not in the room when the object was made, so it can only learn of it from what the room
  // sends to a newcomer.
  TestClient& c = InRoom("c", "objs");
  ASSERT_TRUE(StepUntil([&] { return c.recorder.instantiated.size() == 1; }));
  NetView* seen = c.net->FindView(1001);
  ASSERT_NE(seen, nullptr);
  EXPECT_FALSE(seen->IsMine());
  EXPECT_EQ(seen->OwnerActor(), 1);
  EXPECT_EQ(seen->TemplateName(), "rgf");
  EXPECT_EQ(seen->Position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(seen->InstantiationData().size(), 3u);

  a.With([](NetworkService& n) { return n.LeaveRoom(); });
  ASSERT_TRUE(StepUntil([&] { return b.net->FindView(1001) == nullptr && c.net->FindView(1001) == nullptr; }));
  EXPECT_EQ(c.recorder.destroyed, (std::vector<std::int32_t>{1001}));
  // b and c keep the room open after the owner has left. An instantiation seen by d would mean the
  // room still replays an object that is gone.
  TestClient& d = InRoom("d", "objs");
  Settle(20);
  EXPECT_TRUE(d.recorder.instantiated.empty());
}

TEST_F(NetObjects, OnlyTheOwnerDestroys) {
  TestClient& a = InNewRoom("a", "destroy");
  TestClient& b = InRoom("b", "destroy");
  NetView* view = a.With([](NetworkService& n) { return n.Instantiate("marine", {}, Quat::Identity()); });
  ASSERT_TRUE(StepUntil([&] { return b.net->FindView(view->ViewId()) != nullptr; }));
  // The wait above ensures that FindView is not null here. A refusal shows as false on the
  // caller's side.
  EXPECT_FALSE(b.With([&](NetworkService& n) { return n.Destroy(*n.FindView(1001)); }));
  EXPECT_TRUE(a.With([&](NetworkService& n) { return n.Destroy(*view); }));
  // Looked up by number, because view points to an object that a has just destroyed.
  ASSERT_TRUE(StepUntil([&] { return b.net->FindView(1001) == nullptr; }));
}

TEST_F(NetObjects, RemoteCallsAndOwnerOnlyCalls) {
  TestClient& a = InNewRoom("a", "rpc");
  TestClient& b = InRoom("b", "rpc");
  NetView* mine = a.With([](NetworkService& n) { return n.Instantiate("rgf", {}, Quat::Identity()); });
  ASSERT_TRUE(StepUntil([&] { return b.net->FindView(1001) != nullptr; }));

  std::map<std::string, std::vector<std::int32_t>> calls;  // "client:method" -> senders
  // Registers a handler that notes the sender under "client:method". The key is copied into the
  // handler since the parameters c and method are gone by the time a call arrives. calls is held
  // by reference and declared before regs, so it outlives the registrations.
  auto listen = [&](TestClient& c, NetView& v, const std::string& method, bool ownerOnly) {
    return v.AddRpc(
        method,
        [&, name = c.context.Name() + ":" + method](const ValueArray&, const RpcInfo& info) {
          calls[name].push_back(info.SenderActor);
        },
        ownerOnly);
  };
  std::vector<Registration> regs;
  for (const char* m : {"OnPickup", "FireSync"}) {
    // Only FireSync is marked owner-only, so the two methods show the difference on the same view.
    regs.push_back(listen(a, *mine, m, std::string(m) == "FireSync"));
    regs.push_back(listen(b, *b.net->FindView(1001), m, std::string(m) == "FireSync"));
  }
  a.With([&](NetworkService&) {
    mine->Rpc("OnPickup", RpcTarget::All, {std::int32_t{1}});
    return 0;
  });
  a.With([&](NetworkService&) {
    mine->Rpc("FireSync", RpcTarget::Others, {1.0f});
    return 0;
  });
  // b does not own the view: its owner-only call is refused on every receiver.
  b.With([&](NetworkService& n) {
    n.FindView(1001)->Rpc("FireSync", RpcTarget::All);
    return 0;
  });
  // These are the two calls b must receive. The steps after that leave time for b's refused call
  // to appear wrongly in either list.
  ASSERT_TRUE(StepUntil([&] { return calls["b:OnPickup"].size() == 1 && calls["b:FireSync"].size() == 1; }));
  Settle(20);
  EXPECT_EQ(calls["a:OnPickup"], (std::vector<std::int32_t>{1}));
  EXPECT_EQ(calls["b:OnPickup"], (std::vector<std::int32_t>{1}));
  // Empty for two reasons: a's own call went to the others, and b's call, though sent to all, is
  // refused because b is not the owner.
  EXPECT_TRUE(calls["a:FireSync"].empty());
  EXPECT_EQ(calls["b:FireSync"], (std::vector<std::int32_t>{1}));
}

TEST_F(NetObjects, BufferedCallsReachLateJoinersAfterTheirObject) {
  TestClient& a = InNewRoom("a", "buffered");
  NetView* flag = a.With([](NetworkService& n) { return n.Instantiate("flag", {}, Quat::Identity()); });
  a.With([&](NetworkService&) {
    flag->Rpc("OnPickup", RpcTarget::AllBuffered, {std::int32_t{5}});
    flag->Rpc("OnDrop", RpcTarget::Others, {});  // not buffered
    return 0;
  });
  // a is alone in the room, so there is no receiver to wait for; ten steps let the calls leave
  // before b joins.
  Settle(10);

  TestClient& b = Connected("b");
  std::vector<std::string> calls;
  Registration r;
  // Attaches the handler inside OnInstantiate, as soon as the object exists. A buffered call can
  // follow directly behind the instantiation, and a handler added after the join had finished
  // could miss it.
  struct Binder : NetCallbacks {
    std::function<void(NetView&)> bind;
    void OnInstantiate(NetView& v) override { bind(v); }
  } binder;
  binder.bind = [&](NetView& v) {
    r = v.AddRpc("OnPickup", [&](const ValueArray& args, const RpcInfo& info) {
      calls.push_back("OnPickup:" + args.at(0).ToString() + " from " + std::to_string(info.SenderActor));
    });
  };
  // Registered before the join, or the object could arrive with no one there to bind its handler.
  Registration bound = b.net->AddCallbackTarget(binder);
  b.With([](NetworkService& n) { return n.JoinRoom("buffered"); });
  ASSERT_TRUE(StepUntil([&] { return calls.size() == 1; }));
  // Compares the sender alone, which leaves the text form of the argument open. The replayed call
  // must still name actor 1, who made it.
  EXPECT_NE(calls[0].find("from 1"), std::string::npos);
}

TEST_F(NetObjects, StreamsArriveAtTenPerSecond) {
  TestClient& a = InNewRoom("a", "stream");
  TestClient& b = InRoom("b", "stream");
  NetView* mine = a.With([](NetworkService& n) { return n.Instantiate("rgf", {}, Quat::Identity()); });
  ASSERT_TRUE(StepUntil([&] { return b.net->FindView(1001) != nullptr; }));

  float x = 0;
  // x grows by one per write, so it ends as the number of writes, and the values received show
  // their order.
  Registration writer = mine->AddObserver([&](NetStream& s) {
    ASSERT_TRUE(s.IsWriting());
    s.SendNext(Vec3{x += 1, 0, 0});
    s.SendNext(std::uint8_t{4});
  });
  std::vector<float> received;
  Registration reader = b.net->FindView(1001)->AddObserver([&](NetStream& s) {
    // A failing ASSERT returns from this lambda only, and the test goes on; the checks after the
    // loop still run.
    ASSERT_TRUE(s.IsReading());
    const Value pos = s.ReceiveNext();
    ASSERT_TRUE(pos.Is<Vec3>());
    EXPECT_TRUE(s.ReceiveNext().Is<std::uint8_t>());
    EXPECT_TRUE(s.ReceiveNext().IsNull());  // used up
    received.push_back(pos.As<Vec3>()->x);
  });

  // Five simulated seconds in 20 ms frames: fifty writes.
  for (int i = 0; i < 250; ++i) Step(0.02);
  // A time step of 0.0 keeps the clock still: packets already sent can arrive, but no new write
  // falls due.
  ASSERT_TRUE(StepUntil([&] { return received.size() >= 49; }, 500, 0.0));
  // Ten writes a second means one every five frames, so 250 frames give 50. The margin of one
  // allows for where the first write falls.
  EXPECT_NEAR(static_cast<double>(x), 50.0, 1.0);
  EXPECT_GE(received.size(), 49u);                                // loopback loses nothing in practice
  EXPECT_TRUE(std::is_sorted(received.begin(), received.end()));  // sequenced
}

}  // namespace
}  // namespace brimhold::testing
