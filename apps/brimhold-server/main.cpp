// brimhold-server: the room server. Listens on UDP (ENet) and serves lobbies and rooms
// until SIGINT or SIGTERM; with --fill-rooms it also hosts bots that keep the game's rooms
// at a number of players.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bot_pool.h"
#include "guard/game_rules_guard.h"
#include "platform/log/log.h"
#include "platform/net/network_service.h"
#include "server/config.h"
#include "server/registry_redis.h"
#include "server/room_server.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

void PrintHelp() {
  std::puts(
      "usage: brimhold-server [--port N] [--region CODE] [--config FILE] [--guard MODE] [--data DIR]\n"
      "                       [--fill-rooms N] [--bot-skill easy|normal|hard]\n"
      "                       [--registry redis[s]://HOST:PORT[/DB] [--public-address HOST:PORT]] [--help]\n"
      "  --port N        UDP port to listen on (default 5055)\n"
      "  --region CODE   region this server serves (default eu)\n"
      "  --guard MODE    game-rules guard: off, report (log and count only) or enforce\n"
      "                  (drop impossible hits, kills and movement; disconnect repeat\n"
      "                  offenders); default enforce\n"
      "  --data DIR      the game's data folder, read by the guard (default: the build's)\n"
      "  --registry URL  share one lobby with the other processes of this Redis registry\n"
      "                  (default: this process alone)\n"
      "  --public-address HOST:PORT  where clients of the other processes reach this one\n"
      "                  (default: the bind address and port)\n"
      "  --config FILE   JSON object or key=value lines with any ServerConfig field\n"
      "                  (bindAddress defaults to 127.0.0.1; set it to serve other hosts)\n"
      "                  (port, region, maxRooms, maxPlayersPerRoom, maxMessageBytes,\n"
      "                  maxMessagesPerSecond, malformedLimit, maxCachedEventsPerRoom,\n"
      "                  maxObjectsPerActor, maxPlayerTtlMs, tickMs, ...);\n"
      "                  --port and --region given on the command line win\n"
      "  --fill-rooms N  keep each open room with people in it at N players (2 to 32) with\n"
      "                  bots run in this process; a bot leaves when a person joins\n"
      "  --bot-skill S   how well those bots play: easy, normal (the default) or hard\n"
      "  --help          this text");
}

bool ParsePort(const char* text, std::uint16_t& port) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

bool ParseFill(const char* text, int& players) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || value < 2 || value > 32) return false;
  players = static_cast<int>(value);
  return true;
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
  const auto& config = roomServer.Logic().Config();
  BotPool pool(players, bots, BotThreads(config.botThreads), config.maxHostedBots);
  LogInfo("Filling rooms to " + std::to_string(players) + " players with at most " +
          std::to_string(config.maxHostedBots) + " bots on " + std::to_string(pool.Threads()) + " threads");
  std::vector<std::uint8_t> listed;
  while (!g_stop) {
    roomServer.Step(5);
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
  server::ServerConfig config;
  std::string configFile, region, registry, publicAddress, dataFolder = BRIMHOLD_DATA_DIR;
  std::optional<server::GuardMode> guardMode;
  std::optional<std::uint16_t> port;
  int fillRooms = 0;
  BotSkill botSkill = BotSkill::Normal;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--port" && hasValue) {
      std::uint16_t value = 0;
      if (!ParsePort(argv[++i], value)) {
        std::fprintf(stderr, "brimhold-server: bad port %s\n", argv[i]);
        return 2;
      }
      port = value;
    } else if (arg == "--fill-rooms" && hasValue) {
      if (!ParseFill(argv[++i], fillRooms)) {
        std::fprintf(stderr, "brimhold-server: --fill-rooms needs a number of players from 2 to 32, got %s\n", argv[i]);
        return 2;
      }
    } else if (arg == "--bot-skill" && hasValue) {
      const std::optional<BotSkill> skill = ParseBotSkill(argv[++i]);
      if (!skill) {
        std::fprintf(stderr, "brimhold-server: --bot-skill needs easy, normal or hard, got %s\n", argv[i]);
        return 2;
      }
      botSkill = *skill;
    } else if (arg == "--region" && hasValue) {
      region = argv[++i];
    } else if (arg == "--guard" && hasValue) {
      server::GuardMode mode{};
      if (!server::ParseGuardMode(argv[++i], mode)) {
        std::fprintf(stderr, "brimhold-server: --guard takes off, report or enforce, not %s\n", argv[i]);
        return 2;
      }
      guardMode = mode;
    } else if (arg == "--registry" && hasValue) {
      registry = argv[++i];
      if (!server::ParseRedisUrl(registry)) {
        std::fprintf(stderr, "brimhold-server: --registry takes redis[s]://HOST:PORT[/DB], not %s\n", argv[i]);
        return 2;
      }
    } else if (arg == "--public-address" && hasValue) {
      publicAddress = argv[++i];
    } else if (arg == "--data" && hasValue) {
      dataFolder = argv[++i];
    } else if (arg == "--config" && hasValue) {
      configFile = argv[++i];
    } else {
      std::fprintf(stderr, "brimhold-server: unknown or incomplete option %s (see --help)\n", arg.c_str());
      return 2;
    }
  }
  if (!configFile.empty()) {
    std::string error;
    auto loaded = server::LoadServerConfig(configFile, config, &error);
    if (!loaded) {
      std::fprintf(stderr, "brimhold-server: %s\n", error.c_str());
      return 2;
    }
    config = *loaded;
  }
  if (port) config.port = *port;
  if (!region.empty()) config.region = region;
  if (guardMode) config.guard = *guardMode;
  if (!registry.empty()) config.registry = registry;
  if (!publicAddress.empty()) config.publicAddress = publicAddress;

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

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  server::RoomServer roomServer(config, {}, guards);
  std::string error;
  if (!roomServer.Start(&error)) {
    std::fprintf(stderr, "brimhold-server: %s\n", error.c_str());
    return 1;
  }
  if (fillRooms > 0)
    RunWithBots(roomServer, fillRooms, botSkill);
  else
    roomServer.Run(g_stop);
  LogInfo("brimhold-server stopped");
  return 0;
}
