// A bounded soak: 4 rooms of 20 streaming clients for 30 simulated seconds. Filter it out
// with --gtest_filter=-NetSoak.* when a quick run is wanted.

#include <gtest/gtest.h>

#include "platform/net/bots/bot_swarm.h"
#include "server/embedded_server.h"

namespace brimhold {
namespace {

TEST(NetSoak, FourRoomsOfTwentyLoseNothingReliable) {
  server::ServerConfig config = server::OneMachineConfig();
  config.tickMs = 10;
  double clock = 100.0;
  auto embedded = server::EmbeddedServer::StartDriven(config, [&clock] { return clock; });
  ASSERT_TRUE(embedded);

  BotSwarm::Config swarmConfig;
  swarmConfig.server.AppId = "soak";
  swarmConfig.server.Host = embedded->Host();
  swarmConfig.server.Port = embedded->Port();
  swarmConfig.rooms = 4;
  swarmConfig.playersPerRoom = 20;
  swarmConfig.clock = [&clock] { return clock; };
  BotSwarm swarm(swarmConfig);

  auto step = [&](double dt) {
    clock += dt;
    swarm.Step();
    embedded->Step();
  };
  for (int i = 0; i < 4000 && !swarm.AllPlaying(); ++i) step(0.02);
  ASSERT_TRUE(swarm.AllPlaying());

  swarm.StartMeasuring();
  for (int i = 0; i < 1500; ++i) step(0.02);  // 30 simulated seconds
  swarm.StopSending();
  const auto expected = [&] {
    const auto r = swarm.Measure();
    return r.reliableSent * 20;
  };
  for (int i = 0; i < 4000 && swarm.Measure().reliableReceived < expected(); ++i) step(0.0);

  const BotSwarm::Report report = swarm.Measure();
  EXPECT_GE(report.reliableSent, 80u * 28u);  // one a second each, after a staggered start
  EXPECT_EQ(report.reliableReceived, report.reliableSent * 20);
  EXPECT_EQ(report.reliableLost, 0u);
  EXPECT_EQ(report.reliableOutOfOrder, 0u);
  // Nineteen others at ten a second each over the simulated span, all but the one that
  // is under way at an end of it: the server steps on the same clock, so none is lost.
  EXPECT_GE(report.streamEntriesReceived, 80u * 19u * (10u * 30u - 1));
  // Once the first acknowledgements are in, nearly every entry comes as a delta, and every
  // delta finds its base.
  EXPECT_GT(report.streamDeltasReceived, report.streamEntriesReceived * 9 / 10);
  EXPECT_EQ(report.streamEntriesUnresolved, 0u);
  std::printf("%s\n", report.ToString().c_str());
}

}  // namespace
}  // namespace brimhold
