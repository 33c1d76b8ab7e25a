// brimhold-bots: many headless clients in one process. Fills R rooms with P players each,
// streams a moving dummy player at 10 per second for S seconds, and prints what it measured;
// with --brains every client instead runs the whole game with a bot brain, and they fight.
// SIGINT or SIGTERM ends the run early with what was measured so far.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bot_players.h"
#include "bots_options.h"
#include "platform/net/bots/bot_swarm.h"
#include "server/embedded_server.h"
#include "stop_signal.h"

namespace {

using Options = brimhold::BotsOptions;

// Each room made by its first bot and filled by the rest, all playing until the time is up.
int Fight(const Options& options) {
  using namespace brimhold;
  // Held by pointer because BotPlayers can be neither copied nor moved, which a vector of plain
  // objects would need in order to grow.
  std::vector<std::unique_ptr<BotPlayers>> rooms;
  for (int r = 0; r < options.rooms; ++r) {
    BotPlayers::Settings settings;
    settings.host = options.host;
    settings.port = options.port;
    settings.room = "bots-" + std::to_string(r + 1);
    settings.createRoom = true;
    settings.dataFolder = BRIMHOLD_DATA_DIR;
    // Bots count up from their room's seed, so the rooms start 1000 apart: the first uses 1, 2, 3
    // and the second 1001, 1002, 1003. With at most 255 players a room, no two bots share a seed.
    settings.seed = 1 + 1000 * static_cast<std::uint32_t>(r);
    auto& bots = *rooms.emplace_back(std::make_unique<BotPlayers>(settings));
    // One bot that cannot start ends the whole run; those already added leave as rooms is
    // destroyed.
    for (int p = 0; p < options.players; ++p)
      if (!bots.Add()) return 1;
  }
  std::printf("%d bots in %d rooms on %s:%u, fighting for %.0f s\n", options.rooms * options.players, options.rooms,
              options.host.c_str(), options.port, options.seconds);
  // The time counts from here, when the bots have only begun to connect, so joining is part of it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.seconds);
  while (std::chrono::steady_clock::now() < end && !StopRequested()) {
    for (auto& bots : rooms) bots->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Read before the return, since destroying rooms takes the bots out of the game.
  for (std::size_t r = 0; r < rooms.size(); ++r)
    std::printf("room bots-%zu: %zu of %zu bots playing, %d kills\n", r + 1, rooms[r]->Playing(), rooms[r]->Count(),
                rooms[r]->Kills());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace brimhold;
  // Not const: the host and port are filled in below when a server is started here.
  BotsOptionsParse parse = ParseBotsOptions(argc, argv);
  if (!parse.error.empty()) {
    std::fprintf(stderr, "brimhold-bots: %s\n%s", parse.error.c_str(), BotsUsage().c_str());
    // 2 means a command line that was not understood, 1 a run that failed.
    return 2;
  }
  if (parse.options.help) {
    std::fputs(BotsUsage().c_str(), stdout);
    return 0;
  }
  Options& options = parse.options;
  std::unique_ptr<server::EmbeddedServer> embedded;
  // ParseServerAddress refuses an empty host, so an empty one here means that --server was not
  // given.
  if (options.host.empty()) {
    std::string error;
    embedded = server::EmbeddedServer::Start(server::OneMachineConfig(), &error);
    if (!embedded) {
      std::fprintf(stderr, "brimhold-bots: %s\n", error.c_str());
      return 1;
    }
    // From here on the clients connect by host and port alike, whether the server is in this
    // process or elsewhere.
    options.host = embedded->Host();
    options.port = embedded->Port();
  }

  InstallStopSignals();
  // Fight destroys its bots before it returns, so they leave while the embedded server, owned by
  // main, still exists.
  if (options.brains) return Fight(options);

  BotSwarm::Config config;
  config.server.AppId = "brimhold-bots";
  config.server.Host = options.host;
  config.server.Port = options.port;
  config.rooms = options.rooms;
  config.playersPerRoom = options.players;
  BotSwarm swarm(config);

  using Clock = std::chrono::steady_clock;
  // One pass over all clients, used for joining, streaming and draining alike; the sleep keeps the
  // loop from taking a whole core.
  auto frame = [&] {
    swarm.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  const auto joinDeadline = Clock::now() + std::chrono::seconds(30);
  while (!swarm.AllPlaying() && Clock::now() < joinDeadline && !StopRequested()) frame();
  // The loop above ends on success, time-out or a signal, so the outcome is asked again. If the
  // rooms filled just as a signal came, the run goes on and the streaming loop ends at once.
  if (!swarm.AllPlaying()) {
    std::fprintf(stderr, StopRequested() ? "brimhold-bots: stopped before the rooms filled; nothing measured\n"
                                         : "brimhold-bots: the rooms did not fill within 30 s\n");
    return 1;
  }
  std::printf("%zu clients in %d rooms on %s:%u, streaming for %.0f s\n", swarm.Size(), options.rooms,
              options.host.c_str(), options.port, options.seconds);
  swarm.StartMeasuring();
  // Taken after the joining, so that the difference below covers the streaming alone.
  const double serverCpuBefore = embedded ? embedded->CpuSeconds() : 0;
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration<double>(options.seconds);
  while (Clock::now() < end && !StopRequested()) frame();
  if (StopRequested())
    std::printf("stopped after %.1f s of streaming\n", std::chrono::duration<double>(Clock::now() - start).count());
  if (embedded) {
    // The time that really passed, not options.seconds, because a signal may cut the run short.
    // 1.5 CPU seconds over 10 seconds print as 15.0%.
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("embedded server thread: %.1f%% of one core\n",
                100.0 * (embedded->CpuSeconds() - serverCpuBefore) / wall);
  }
  // Sending stops first, then two more seconds of stepping let what is still under way arrive
  // before it is measured. After a signal that wait is zero.
  swarm.StopSending();
  const auto drainEnd = Clock::now() + std::chrono::seconds(StopRequested() ? 0 : 2);
  while (Clock::now() < drainEnd) frame();
  std::printf("%s\n", swarm.Measure().ToString().c_str());
  return 0;
}
