#include "game_start.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "content/catalogue_loader.h"
#include "match/event_handler.h"
#include "match/match_scene.h"
#include "match/match_scene_names.h"
#include "match/round_timer.h"
#include "menu/main_menu_flow.h"
#include "net/network_player.h"
#include "platform/engine/engine.h"
#include "platform/engine/object_registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "platform/net/network_service.h"
#include "platform/prefs/pref_store.h"
#include "server/embedded_server.h"
#include "scripted_walk.h"
#include "stop_signal.h"

namespace brimhold {
namespace {

constexpr double kTargetFrameRate = 60;
constexpr auto kProgressInterval = std::chrono::seconds(5);

std::string DataFolder(const LaunchOptions& options) {
  return options.dataFolder.empty() ? BRIMHOLD_DATA_DIR : options.dataFolder;
}

std::string GeneratedNickname() {
  std::random_device seed;
  return "Player" + std::to_string(std::uniform_int_distribution<int>(1000, 9999)(seed));
}

// A line per phase change and per spawn, so a headless run can be followed.
void LogMatchProgress(std::vector<Registration>& listeners) {
  listeners.push_back(
      EventHandler::OnPhaseUpdate().Add([](RoundState state) { LogInfo("Round phase " + std::string(ToString(state))); }));
  listeners.push_back(EventHandler::OnPlayerSpawn().Add([](int player, bool isLocal) {
    LogInfo("Player " + std::to_string(player) + (isLocal ? " (this client)" : "") + " spawned");
  }));
}

// Where the match stands: the room, the master, the phase and its time left.
void LogRoundClock() {
  const NetworkService& net = NetworkService::Instance();
  const RoundTimer* timer = RoundTimer::Instance();
  if (!net.InRoom() || !timer) return;
  LogInfo("Room " + net.Room()->Name + ", " + std::to_string(net.PlayerList().size()) + " players, " +
          (net.IsMasterClient() ? "master, " : "") + std::string(ToString(timer->RoundPhase)) + ", " +
          std::to_string(timer->TimeLeft) + " s left");
}

std::string Position(Vec3 at) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", at.x, at.y, at.z);
  return text;
}

// Where every player of the match is on this client: its own, and the others as the
// stream moves them.
void LogPlayerPositions() {
  for (const NetworkPlayer* player : FindObjectsOfType<NetworkPlayer>()) {
    LogInfo("Player " + std::to_string(player->OwnerActor()) + (player->IsMine() ? " (this client)" : " (remote)") +
            " at " + Position(player->transform().position()));
  }
}

bool Connect(const LaunchOptions& options, GameSession& session) {
  NetworkService& net = NetworkService::Instance();
  ServerSettings settings = net.Settings();
  if (options.server) {
    settings.Host = options.server->host;
    settings.Port = options.server->port;
  } else {
    std::string error;
    session.embeddedServer = server::EmbeddedServer::Start(server::ServerConfig{}, &error);
    if (!session.embeddedServer) {
      LogError("The embedded server could not start: " + error);
      return false;
    }
    settings.Host = session.embeddedServer->Host();
    settings.Port = session.embeddedServer->Port();
  }
  net.SetNickName(options.nickname.empty() ? GeneratedNickname() : options.nickname);
  LogInfo("Connecting to " + settings.Host + ":" + std::to_string(settings.Port) + " as " + net.NickName());
  return net.ConnectUsingSettings(settings);
}

}  // namespace

GameSession::~GameSession() = default;

bool StartGameServices(const LaunchOptions& options) {
  const std::string prefsPath = options.prefsPath.empty() ? PrefStore::DefaultPath() : options.prefsPath;
  PrefStore::InstallCurrent(PrefStore::Open(prefsPath));

  const std::string dataFolder = DataFolder(options);
  if (!InstallCatalogue(dataFolder)) {
    LogError("The weapon catalogue in " + dataFolder + " is broken; the game cannot start.");
    return false;
  }
  return true;
}

std::unique_ptr<GameSession> StartGame(const LaunchOptions& options) {
  if (!StartGameServices(options) || !InstallMatchClient(DataFolder(options))) return nullptr;
  auto session = std::make_unique<GameSession>();
  if (!Connect(options, *session)) return nullptr;
  Engine& engine = Engine::Current();
  engine.SetClock(std::make_unique<RealClock>(kTargetFrameRate));
  engine.SetNetworkDispatch([] { NetworkService::Instance().Service(); });
  MainMenuFlow::AutoJoin() = true;
  MatchSceneSettings::Current().autoDeploy = true;
  if (options.roundSeconds) RoundTimer::SetPlayingSeconds(static_cast<int>(*options.roundSeconds));
  LogMatchProgress(session->listeners);
  if (options.headless) session->listeners.push_back(InstallScriptedWalk());
  SceneManager::Current().LoadScene(std::string(StartupSceneName));
  return session;
}

void RunGame(const LaunchOptions& options) {
  Engine& engine = Engine::Current();
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::seconds(options.seconds.value_or(0));
  auto nextProgress = Clock::now() + kProgressInterval;
  for (std::int64_t frame = 0; !StopRequested() && (!options.frames || frame < *options.frames); ++frame) {
    if (options.seconds && Clock::now() >= end) break;
    engine.Step();
    if (Clock::now() < nextProgress) continue;
    nextProgress += kProgressInterval;
    LogRoundClock();
    LogPlayerPositions();
  }
}

}  // namespace brimhold
