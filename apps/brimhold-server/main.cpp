// brimhold-server: the room server. Listens on UDP (ENet) and serves lobbies and rooms;
// with --fill-rooms it also hosts bots that keep the game's rooms at a number of players.
// SIGTERM drains (no new rooms or joins, running rooms play on) and then exits; a second
// SIGTERM or SIGINT stops at once. SIGUSR1 drains without exiting.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bot_pool.h"
#include "guard/game_rules_guard.h"
#include "platform/log/log.h"
#include "platform/net/network_service.h"
#include "server/config.h"
#include "server/json_log.h"
#include "server/room_server.h"
#include "server_options.h"

namespace {

brimhold::server::ServerSignals g_signals;

void OnSignal(int signal) {
  switch (signal) {
    case SIGTERM:
      if (g_signals.drain.exchange(true) && g_signals.exitWhenDrained.exchange(true)) g_signals.stop = true;
      g_signals.exitWhenDrained = true;
      break;
    case SIGUSR1:
      g_signals.drain = true;
      break;
    case SIGHUP:
      g_signals.reload = true;
      break;
    default:
      g_signals.stop = true;
  }
}

// The bot threads a config asks for: 0 is a quarter of the cores, at least one.
std::size_t BotThreads(std::uint32_t configured) {
  if (configured > 0) return configured;
  return std::max(1u, std::thread::hardware_concurrency() / 4);
}

// Steps the server; the bots that fill its rooms play on threads of their own, given the
// room list as it changes.
void RunWithBots(brimhold::server::RoomServer& roomServer, int players, brimhold::BotSkill skill) {
  using namespace brimhold;
  const ServerSettings game;  // the lobby the game's own clients use
  BotPlayers::Settings bots;
  bots.host =
      roomServer.Logic().Config().bindAddress == "0.0.0.0" ? "127.0.0.1" : roomServer.Logic().Config().bindAddress;
  bots.port = roomServer.Port();
  bots.appId = game.AppId;
  bots.dataFolder = BRIMHOLD_DATA_DIR;
  bots.skill = skill;
  bots.logWriter = CurrentLog().GetWriter();  // JSON lines when the server writes them
  const auto& config = roomServer.Logic().Config();
  BotPool pool(players, bots, BotThreads(config.botThreads), config.maxHostedBots);
  LogInfo("Filling rooms to " + std::to_string(players) + " players with at most " +
          std::to_string(config.maxHostedBots) + " bots on " + std::to_string(pool.Threads()) + " threads");
  std::vector<std::uint8_t> listed;
  while (roomServer.KeepServing(g_signals)) {
    roomServer.Step(5);
    roomServer.SetHostedBots(pool.Bots());
    pool.SetMaxBots(config.maxHostedBots);  // a reload may change it
    const protocol::RoomList rooms = roomServer.Logic().ListedRooms(game.AppId, game.AppVersion);
    auto bytes = protocol::EncodeMessage(rooms);
    if (bytes != listed) pool.SetRooms(rooms);
    listed = std::move(bytes);
  }
  // The bots leave while the server still serves them.
  pool.Stop();
  while (!pool.Stopped()) roomServer.Step(5);
  roomServer.Shutdown();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace brimhold;
  const ServerOptionsParse parse = ParseServerOptions(argc, argv, BRIMHOLD_DATA_DIR);
  if (!parse.error.empty()) {
    std::fprintf(stderr, "brimhold-server: %s (see --help)\n", parse.error.c_str());
    return 2;
  }
  if (parse.options.help) {
    std::fputs(ServerUsage().c_str(), stdout);
    return 0;
  }
  if (parse.options.jsonLog) server::UseJsonLog();
  const server::ServerConfig& config = parse.options.config;
  const std::string& dataFolder = parse.options.dataFolder;
  const int fillRooms = parse.options.fillRooms;
  const BotSkill botSkill = parse.options.botSkill;

  std::shared_ptr<server::RoomGuardFactory> guards;
  if (config.guard != server::GuardMode::Off) {
    std::string error;
    auto rules = guard::GuardRules::Load(dataFolder, &error);
    if (!rules) {
      std::fprintf(stderr, "brimhold-server: the game-rules guard cannot start: %s\n", error.c_str());
      return 1;
    }
    guards = std::make_shared<guard::GameRulesGuardFactory>(std::move(rules));
  }

  for (const int signal : {SIGINT, SIGTERM, SIGUSR1, SIGHUP}) std::signal(signal, OnSignal);
  server::RoomServer roomServer(config, {}, guards);
  roomServer.SetConfigReader([argc, argv](std::string* error) -> std::optional<server::ServerConfig> {
    ServerOptionsParse again = ParseServerOptions(argc, argv, BRIMHOLD_DATA_DIR);
    if (!again.error.empty()) {
      *error = again.error;
      return std::nullopt;
    }
    return again.options.config;
  });
  std::string error;
  if (!roomServer.Start(&error)) {
    std::fprintf(stderr, "brimhold-server: %s\n", error.c_str());
    return 1;
  }
  if (fillRooms > 0)
    RunWithBots(roomServer, fillRooms, botSkill);
  else {
    while (roomServer.KeepServing(g_signals)) roomServer.Step(5);
    roomServer.Shutdown();
  }
  LogInfo("brimhold-server stopped");
  return 0;
}
