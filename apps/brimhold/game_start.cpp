/*
 * Builds a game session, drives it frame by frame and takes it down again. StartGame installs the
 * services, puts the watch on the connection, connects to a given, regional or embedded server,
 * and enters the start-up scene last. RunGame then steps the engine, the bots and the watch in
 * turn until something ends the run, and QuitGame leaves the server. Most state lives in
 * per-client objects reached through Current(), while GameSession owns what must outlast the
 * frames.
 */
#include "game_start.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "bots/bot_brain.h"
#include "bots/bot_map.h"
#include "content/catalogue_install.h"
#include "guard/game_rules_guard.h"
#include "localisation/language_helper.h"
#include "match/event_handler.h"
#include "match/match_scene_names.h"
#include "match/property_keys.h"
#include "match/round_timer.h"
#include "match/utility_ui_start.h"
#include "menu/main_menu_flow.h"
#include "menu/room_defaults.h"
#include "net/network_player.h"
#include "nickname_check.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/object_registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "platform/net/net_connection.h"
#include "platform/net/net_room.h"
#include "platform/net/region_servers.h"
#include "platform/prefs/pref_store.h"
#include "presentation/match_presentation.h"
#include "profile/player_save_handler.h"
#include "scenes/match_scene.h"
#include "server/embedded_server.h"
#include "stop_signal.h"
#include "voting/room_chat.h"
#include "voting/round_end_voter.h"

namespace brimhold {
namespace {

constexpr double kTargetFrameRate = 60;
constexpr auto kProgressInterval = std::chrono::seconds(5);
constexpr auto kLeaveTime = std::chrono::seconds(3);

std::string DataFolder(const LaunchOptions& options) {
  return options.dataFolder.empty() ? BRIMHOLD_DATA_DIR : options.dataFolder;
}

std::string GeneratedNickname() {
  std::random_device seed;
  // Gives names from Player1000 to Player9999.
  return "Player" + std::to_string(std::uniform_int_distribution<int>(1000, 9999)(seed));
}

// Until the player can enter a name, the first generated one goes into the profile and
// stays the player's name from launch to launch.
std::string ProfileNickname() {
  // A stored name has to pass the same check as --nickname; one that fails is replaced by a
  // generated name.
  if (const auto stored = PlayerSaveHandler::GetUsername(); stored && NicknameProblem(*stored).empty()) return *stored;
  const std::string name = GeneratedNickname();
  PlayerSaveHandler::SetSaveStringProperty(SaveStrings::Username, name);
  PlayerSaveHandler::Save();
  return name;
}

// A line per phase change and per spawn, so a headless run can be followed.
void LogMatchProgress(std::vector<Registration>& listeners) {
  // The registrations go into the session's list, which keeps these listeners for the length of
  // the run.
  listeners.push_back(EventHandler::OnPhaseUpdate().Add(
      [](RoundState state) { LogInfo("Round phase " + std::string(ToString(state))); }));
  listeners.push_back(EventHandler::OnPlayerSpawn().Add([](int player, bool isLocal) {
    LogInfo("Player " + std::to_string(player) + (isLocal ? " (this client)" : "") + " spawned");
  }));
}

// Where the match stands: the room, the master, the phase and its time left.
void LogRoundClock() {
  const NetRoom& room = NetRoom::Current();
  const RoundTimer* timer = RoundTimer::Instance();
  // Outside a room, or in a scene without a round timer, there is nothing to report.
  if (!room.InRoom() || !timer) return;
  LogInfo("Room " + room.Room()->Name + ", " + std::to_string(room.PlayerList().size()) + " players, " +
          (room.IsMasterClient() ? "master, " : "") + std::string(ToString(timer->RoundPhase)) + ", " +
          std::to_string(timer->TimeLeft) + " s left");
}

std::string Position(Vec3 at) {
  char text[64];
  // One decimal per axis; snprintf cuts a text of more than 63 characters and still ends it with a
  // null.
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

// The headless game's own player plays itself, keeping the class the player chose.
void PlayAsBot(const std::string& dataFolder, std::vector<Registration>& listeners) {
  SetBotDataFolder(dataFolder);
  std::random_device seed;
  for (Registration& registration : InstallBotBrain({BotSkill::Normal, seed(), false}))
    listeners.push_back(std::move(registration));
}

void Say(const std::string& line) { std::fprintf(stderr, "brimhold: %s\n", line.c_str()); }

// After a failed connection: back to the main menu, which joins a room once connected.
void Reconnect() {
  NetConnection& net = NetConnection::Current();
  // A new connection is started only from the two idle states.
  if (net.State() != ClientState::Disconnected && net.State() != ClientState::PeerCreated) return;  // a rejoin runs
  SceneManager& scenes = SceneManager::Current();
  // Skipped when the menu is already loaded, so that a retry from there does not load it again.
  if (!scenes.IsLoaded(std::string(PropertyKeys::MainMenuSceneName)))
    scenes.LoadScene(std::string(PropertyKeys::MainMenuSceneName));
  if (!net.ConnectUsingSettings(net.Settings())) Say("could not start a connection");
}

void WatchConnection(GameSession& session) {
  // The hooks are filled by position: clock, printer, reconnect, hang up. The clock has to count
  // in seconds, as the watch's pauses do.
  session.watch = std::make_unique<ConnectionWatch>(
      ConnectionWatch::Hooks{[] { return Time::Current().realtimeSinceStartup(); }, Say, Reconnect,
                             [] { NetConnection::Current().Disconnect(); }});
  // GameSession declares the registration after the watch, so it is destroyed first, while the
  // watch it refers to still exists.
  session.watchRegistration = NetConnection::Current().AddCallbackTarget(*session.watch);
}

// Leaves the room (for good: no rejoin slot is kept) and the server, stepping the engine
// until both are done or a few seconds have passed.
void LeaveServer(GameSession& session) {
  // Has to come before the leave, or the watch could take the disconnect for a failure and
  // schedule a retry.
  session.watch->Stopping();
  // Turned off so that the main menu does not join another room during the steps below.
  MainMenuFlow::AutoJoin() = false;
  NetConnection& net = NetConnection::Current();
  const NetRoom& room = NetRoom::Current();
  if (room.InRoom()) {
    LogInfo("Leaving room " + room.Room()->Name);
    net.LeaveRoom();
  }
  const auto until = std::chrono::steady_clock::now() + kLeaveTime;
  while (std::chrono::steady_clock::now() < until) {
    const ClientState state = net.State();
    if (state == ClientState::Disconnected || state == ClientState::PeerCreated) return;
    // Hangs up only once the room has been left, and does not ask again while a leave or a hang-up
    // is under way.
    if (!room.InRoom() && state != ClientState::Leaving && state != ClientState::DisconnectingFromMasterServer)
      net.Disconnect();
    // The network is serviced through the dispatch StartGame gives the engine, so the connection
    // state moves on only if the engine is stepped.
    Engine::Current().Step();
  }
}

// The lobby address the region list gives the region.
bool PickRegion(const std::string& path, const std::string& region, ServerSettings& settings) {
  std::string error;
  const auto servers = LoadRegionServers(path, &error);
  if (!servers) {
    LogError("The region list could not be read: " + error);
    return false;
  }
  // The first entry with the region's code wins; settings stay as they were when none matches.
  for (const RegionServer& server : *servers)
    if (server.region == region) {
      settings.Host = server.host;
      settings.Port = server.port;
      settings.Region = region;
      return true;
    }
  LogError("Region " + region + " is not in " + path);
  return false;
}

// The bots join the game's room once the game is in one.
void StartBots(const LaunchOptions& options, GameSession& session) {
  NetConnection& net = NetConnection::Current();
  const NetRoom& room = NetRoom::Current();
  // Runs every frame, so it must do nothing until a room is joined and nothing again once the bots
  // exist. The bots are therefore started once per session.
  if (options.bots == 0 || session.bots || !room.InRoom()) return;
  std::random_device seed;
  BotPlayers::Settings settings;
  // Taken from the live connection rather than the options, so the bots reach the same server
  // however it was chosen.
  settings.host = net.Settings().Host;
  settings.port = net.Settings().Port;
  settings.appId = net.Settings().AppId;
  settings.room = room.Room()->Name;
  settings.dataFolder = DataFolder(options);
  settings.skill = options.botSkill;
  settings.seed = seed();
  session.bots = std::make_unique<BotPlayers>(std::move(settings));
  // Stops at the first bot that cannot be added, so the count logged below may be lower than the
  // number asked for.
  for (int i = 0; i < options.bots; ++i)
    if (!session.bots->Add()) break;
  LogInfo(std::to_string(session.bots->Count()) + " bots join room " + room.Room()->Name);
}

bool Connect(const LaunchOptions& options, GameSession& session) {
  NetConnection& net = NetConnection::Current();
  ServerSettings settings = net.Settings();
  // An explicit server wins over a region; with neither, the game starts its own server and
  // connects to that.
  if (options.server) {
    settings.Host = options.server->host;
    settings.Port = options.server->port;
  } else if (!options.region.empty()) {
    if (!PickRegion(DataFolder(options) + "/regions.conf", options.region, settings)) return false;
  } else {
    std::string error;
    // Bots and people on one machine play under the same rules as on a hosted server.
    auto rules = guard::GuardRules::Load(DataFolder(options), &error);
    if (!rules) {
      LogError("The game-rules guard could not start: " + error);
      return false;
    }
    session.embeddedServer = server::EmbeddedServer::Start(server::ServerConfig{}, &error,
                                                           std::make_shared<guard::GameRulesGuardFactory>(rules));
    if (!session.embeddedServer) {
      LogError("The embedded server could not start: " + error);
      return false;
    }
    // Asked of the running server, not of the configuration it was started with.
    settings.Host = session.embeddedServer->Host();
    settings.Port = session.embeddedServer->Port();
  }
  // Set before connecting, because a server can refuse a client for its nickname.
  net.SetNickName(options.nickname.empty() ? ProfileNickname() : options.nickname);
  LogInfo("Playing as " + net.NickName());
  // Starts the watch's clock and puts the address in the status before the connection can fail.
  session.watch->Trying(settings.Host + ":" + std::to_string(settings.Port));
  return net.ConnectUsingSettings(settings);
}

}  // namespace

// Defaulted here because the header only forward-declares EmbeddedServer, and unique_ptr needs the
// complete type to delete it. Members go in reverse order, so the watch and the bots are gone
// before the server.
GameSession::~GameSession() = default;

bool StartGameServices(const LaunchOptions& options) {
  const std::string prefsPath = options.prefsPath.empty() ? PrefStore::DefaultPath() : options.prefsPath;
  std::unique_ptr<PrefStore> prefs = PrefStore::Open(prefsPath);
  if (!prefs->Writable()) {
    Say("the preferences in " + prefsPath + " cannot be saved; this run keeps them in memory only");
    prefs = PrefStore::InMemory();  // one report here rather than an error at every write
  }
  // Must be in place before the profile is read, since the profile is stored in the preferences.
  PrefStore::InstallCurrent(std::move(prefs));

  const std::string dataFolder = DataFolder(options);
  if (!InstallCatalogue(dataFolder)) {
    LogError("The weapon catalogue in " + dataFolder + " is broken; the game cannot start.");
    return false;
  }
  LanguageHelper::Start(std::filesystem::path(dataFolder) / "translations");
  return true;
}

std::unique_ptr<GameSession> StartGame(const LaunchOptions& options) {
  InstallMatchPresentation();
  if (!StartGameServices(options) || !InstallMatchClient(DataFolder(options))) return nullptr;
  PlayerSaveHandler::Start();
  auto session = std::make_unique<GameSession>();
  // Comes before Connect, which calls the watch and would find a null pointer otherwise.
  WatchConnection(*session);
  // Returning here destroys the session, and with it an embedded server that had already started.
  if (!Connect(options, *session)) return nullptr;
  Engine& engine = Engine::Current();
  engine.SetClock(std::make_unique<RealClock>(kTargetFrameRate));
  engine.SetNetworkDispatch([] { NetConnection::Current().Service(); });
  MainMenuFlow::AutoJoin() = true;
  MatchSceneSettings::Current().autoDeploy = true;
  // Without the option the timer keeps its own length. The cast fits an int because the command
  // line allows at most 86400.
  if (options.roundSeconds) RoundTimer::SetPlayingSeconds(static_cast<int>(*options.roundSeconds));
  NewRoomChoice::Current() = {options.mode, options.map};
  LogMatchProgress(session->listeners);
  StartUtilityUI();
  if (options.headless) PlayAsBot(DataFolder(options), session->listeners);
  RoomChat::SayOnJoin() = options.say;
  // Loaded last, so that the automatic join, the room choice and the listeners are set before the
  // menu can act on them.
  SceneManager::Current().LoadScene(std::string(StartupSceneName));
  return session;
}

void QuitGame(GameSession& session) {
  // Comes before the leave, which can take up to three seconds.
  PlayerSaveHandler::OnApplicationQuit();
  LeaveServer(session);
  session.bots.reset();  // after the game's own leave, so its summary still shows them
}

void StepBots(const LaunchOptions& options, GameSession& session) {
  StartBots(options, session);
  if (session.bots) session.bots->Step();
}

bool RunGame(const LaunchOptions& options, GameSession& session) {
  Engine& engine = Engine::Current();
  ConnectionWatch& watch = *session.watch;
  using Clock = std::chrono::steady_clock;
  // Without a limit this is simply the present moment, and the loop does not look at it.
  const auto end = Clock::now() + std::chrono::seconds(options.seconds.value_or(0));
  auto nextProgress = Clock::now() + kProgressInterval;
  // The conditions are tested before each step, so --frames 3 steps frames 0, 1 and 2. A stop
  // request or the watch giving up takes effect before the next frame.
  for (std::int64_t frame = 0; !StopRequested() && !watch.GaveUp() && (!options.frames || frame < *options.frames);
       ++frame) {
    if (options.seconds && Clock::now() >= end) break;
    // The step delivers the network callbacks, so bots can start in the very frame the room is
    // joined, and the poll after it sees the failures just reported.
    engine.Step();
    StepBots(options, session);
    watch.Poll();
    if (Clock::now() < nextProgress) continue;
    // Adds to the due time instead of the present, which keeps a steady beat. After a stall from 0
    // to 12 s, the reports due at 5 and 10 s come on two successive frames, and the next at 15 s.
    nextProgress += kProgressInterval;
    LogRoundClock();
    LogPlayerPositions();
  }
  QuitGame(session);
  // Giving up counts as failure even if a room was joined earlier. The watch has already said why,
  // so nothing is printed here.
  if (watch.GaveUp()) return false;
  if (!watch.Played()) Say("the run ended before it could join a room");
  return watch.Played();
}

}  // namespace brimhold
