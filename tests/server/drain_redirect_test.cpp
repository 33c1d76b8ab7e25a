#include <gtest/gtest.h>

#include "server/embedded_server.h"
#include "server/registry_fixture.h"

namespace brimhold::testing {
namespace {

class DrainRedirect : public RegistryFixture {
protected:
  void SetUp() override {
    memory_ = true;
    RegistryFixture::SetUp();
  }
};

// A draining process sends a random join to another process's room through the shared
// lobby, and refuses one nothing matches with a cause.
TEST_F(DrainRedirect, ARandomJoinOnADrainingProcessGoesToAnotherProcessesRoom) {
  CreatedOn(1, "host", "elsewhere");
  TestClient& watcher = ConnectedTo(0, "watcher");
  ASSERT_TRUE(StepUntil([&] { return Lists(watcher, "elsewhere"); }));
  Process(0).Drain();

  RawPeer& late = RawOn(0, "late");
  late.Send(protocol::JoinRandomRoom{});
  ASSERT_TRUE(StepUntil([&] { return !late.All<protocol::Redirect>().empty(); }));
  const protocol::Redirect redirect = late.All<protocol::Redirect>()[0];
  EXPECT_EQ(redirect.room, "elsewhere");
  EXPECT_EQ(redirect.address, "127.0.0.1:" + std::to_string(Process(1).Port()));

  PropertyTable unmatched;
  unmatched.Set("mode", std::string("none such"));
  late.Send(protocol::JoinRandomRoom{unmatched});
  ASSERT_TRUE(StepUntil([&] { return !late.Refusals(protocol::OpCode::JoinRandomRoom).empty(); }));
  EXPECT_EQ(late.Refusals(protocol::OpCode::JoinRandomRoom)[0].message, "the server is shutting down; join another");
}

}  // namespace
}  // namespace brimhold::testing
