/*
 * Runs many game clients on one thread by switching the current client context: code that touches
 * a bot first enters its ContextScope, and what it then reaches through Current() belongs to that
 * bot. Add builds a client and starts its connection, and Step runs its frames and sends it into
 * the room whenever it stands in the lobby. RemoveOne moves a bot to a second list, where
 * StepLeaving only services its connection until it is closed or its time is up. The destructor
 * sends all bots down that same path, so it blocks for a while.
 */
#include "bot_players.h"

#include <chrono>
#include <thread>

#include "bots/bot_brain.h"
#include "bots/bot_map.h"
#include "content/catalogue_install.h"
#include "match/player_extensions.h"
#include "match/property_keys.h"
#include "menu/main_menu_flow.h"
#include "menu/room_defaults.h"
#include "platform/context/client_context.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/net/net_connection.h"
#include "platform/net/net_room.h"
#include "platform/prefs/pref_store.h"
#include "profile/player_save_handler.h"
#include "scenes/match_scene.h"

namespace brimhold {
namespace {

constexpr const char* Names[] = {"Alder", "Birch", "Cedar", "Elm",    "Fir",    "Hazel", "Larch", "Maple",
                                 "Oak",   "Pine",  "Rowan", "Spruce", "Willow", "Yew",   "Ash",   "Beech"};
// The least time between two tries of one bot to enter the room.
constexpr double RejoinSeconds = 2;
// How long a removed bot may take to leave and disconnect before it is dropped anyway.
constexpr auto LeaveTime = std::chrono::seconds(3);

bool Gone(ClientState state) { return state == ClientState::Disconnected || state == ClientState::PeerCreated; }

}  // namespace

// The context comes first so that it is destroyed last, after the brain's registrations. nextJoin
// is in the bot's own engine time, but leaveBy is in steady_clock time because a leaving bot's
// engine is no longer stepped.
struct BotPlayers::Bot {
  ClientContext context;
  std::vector<Registration> brain;
  double nextJoin = 0;
  std::chrono::steady_clock::time_point leaveBy;
  explicit Bot(const std::string& name) : context(name) {}
};

// The names repeat with a count from the second round on: 0 is "[bot] Alder", 16 is "[bot] Alder
// 2" and 35 is "[bot] Elm 3".
std::string BotPlayers::Nickname(std::size_t number) {
  constexpr std::size_t count = std::size(Names);
  std::string name = std::string("[bot] ") + Names[number % count];
  if (number >= count) name += " " + std::to_string(number / count + 1);
  return name;
}

BotPlayers::BotPlayers(Settings settings) : settings_(std::move(settings)) {}

BotPlayers::~BotPlayers() {
  while (!bots_.empty()) RemoveOne();
  // All bots were asked to leave before this wait, so they share the three seconds instead of
  // taking them one after another.
  while (!leaving_.empty()) {
    StepLeaving();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool BotPlayers::Add() {
  const std::string name = Nickname(made_);
  auto bot = std::make_unique<Bot>(name);
  // made_ counts every try and never goes down, so a name or seed is not used again after a failed
  // start or a removal.
  const std::uint32_t seed = settings_.seed + static_cast<std::uint32_t>(made_++);
  // Must come before the set-up below, which installs everything into the current context. Being
  // declared after bot, it also ends before the bot is destroyed on an early return.
  ContextScope scope(bot->context);
  CurrentLog().SetMinimumLevel(LogLevel::Warning);  // the game's own log tells the match
  if (settings_.logWriter) CurrentLog().SetWriter(settings_.logWriter);
  PrefStore::InstallCurrent(PrefStore::InMemory());
  PlayerSaveHandler::Start();
  RandomSource::InstallCurrent(std::make_unique<SeededRandom>(seed));
  if (!InstallCatalogue(settings_.dataFolder) || !InstallMatchClient(settings_.dataFolder)) {
    LogError("Bot " + name + " cannot start: the data in " + settings_.dataFolder + " is broken");
    return false;
  }
  SetBotDataFolder(settings_.dataFolder);
  NetConnection& net = NetConnection::Current();
  Engine& engine = Engine::Current();
  engine.SetClock(settings_.clock ? settings_.clock() : std::make_unique<RealClock>());
  // The connection is serviced from the engine, which is why Step has no Service call of its own
  // while StepLeaving needs one.
  engine.SetNetworkDispatch([&net] { net.Service(); });
  // Step alone chooses the room and the moment to join.
  MainMenuFlow::AutoJoin() = false;
  MatchSceneSettings::Current().autoDeploy = true;
  bot->brain = InstallBotBrain({settings_.skill, seed, true});
  net.SetNickName(name);
  // Starts from the client's own settings, so that what is not set here keeps its value.
  ServerSettings server = net.Settings();
  server.AppId = settings_.appId;
  server.Host = settings_.host;
  server.Port = settings_.port;
  if (!net.ConnectUsingSettings(server)) {
    LogError("Bot " + name + " could not start a connection");
    return false;
  }
  SceneManager::Current().LoadScene(std::string(PropertyKeys::MainMenuSceneName));
  // Added last, so a bot that failed to start is never stepped or counted.
  bots_.push_back(std::move(bot));
  return true;
}

void BotPlayers::RemoveOne() {
  if (bots_.empty()) return;
  std::unique_ptr<Bot> bot = std::move(bots_.back());
  bots_.pop_back();
  ContextScope scope(bot->context);
  // The brain goes first, so that it no longer plays while the bot leaves.
  bot->brain.clear();
  if (NetRoom::Current().InRoom()) NetConnection::Current().LeaveRoom();
  bot->leaveBy = std::chrono::steady_clock::now() + LeaveTime;
  leaving_.push_back(std::move(bot));
}

void BotPlayers::StepLeaving() {
  std::erase_if(leaving_, [](const std::unique_ptr<Bot>& bot) {
    ContextScope scope(bot->context);
    NetConnection& net = NetConnection::Current();
    net.Service();
    const ClientState state = net.State();
    // Disconnecting waits until the room has been left, since closing the connection earlier would
    // cut the leave short. States that are already on the way out are left alone.
    if (!NetRoom::Current().InRoom() && state != ClientState::Leaving &&
        state != ClientState::DisconnectingFromMasterServer && !Gone(state))
      net.Disconnect();
    // The state is read again because Disconnect may have changed it.
    return Gone(net.State()) || std::chrono::steady_clock::now() >= bot->leaveBy;
  });
}

void BotPlayers::Step() {
  StepLeaving();
  for (auto& bot : bots_) {
    ContextScope scope(bot->context);
    NetConnection& net = NetConnection::Current();
    Engine::Current().Step();
    const double now = Time::Current().realtimeSinceStartup();
    if (!net.InLobby() || now < bot->nextJoin) continue;
    // Set before the try, so a failed one is repeated too: a bot that tries at 10 s tries again at
    // 12 s at the earliest.
    bot->nextJoin = now + RejoinSeconds;
    if (settings_.createRoom && !created_) {
      // Stays true once a creation was started, so the other bots join instead. A join that comes
      // before the room exists is simply tried again later.
      created_ = net.CreateRoom(settings_.room, RandomFreeForAllRoom(net.ServerTimestamp()));
      continue;
    }
    net.JoinRoom(settings_.room);
  }
}

std::size_t BotPlayers::Playing() const {
  std::size_t playing = 0;
  for (const auto& bot : bots_) {
    ContextScope scope(bot->context);
    playing += NetRoom::Current().InRoom();
  }
  return playing;
}

// Sums over the present bots only; the kills of a removed bot no longer count.
int BotPlayers::Kills() const {
  int kills = 0;
  for (const auto& bot : bots_) {
    ContextScope scope(bot->context);
    kills += PlayerExtensions::GetIntegerProperty(NetRoom::Current().LocalPlayer(), PropertyKeys::KillsKey);
  }
  return kills;
}

}  // namespace brimhold
