/*
 * Loads a server with many clients in one process and measures what reaches them. Step() services
 * each bot in its own context; Advance() brings the rooms from empty to full, then Play() hooks up
 * each bot's stream and event callback, and from then on Tick() raises its numbered probes. The
 * callbacks fill the counts in each Bot and the shared rttMs_, which Measure() turns into rates
 * and losses. The order of use is to step until AllPlaying(), call StartMeasuring(), step on, call
 * StopSending(), and step a little longer before Measure().
 */
#include "platform/net/bots/bot_swarm.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/net/protocol/stream_codec.h"

namespace brimhold {

namespace {
constexpr std::uint8_t kProbeEvent = 200;  // outside the game's event codes

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Nearest rank: of 5 samples, p 0.50 gives ceil(2.5) - 1 = 2, the middle one. The samples come by
// value, so sorting leaves the caller's order alone.
double Percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(samples.size()))) - 1;
  return samples[std::min(index, samples.size() - 1)];
}
// The game's player stream while running in a circle; each bot runs at its own place on it,
// so that no two streams are alike.
void WritePlayerStream(NetStream& s, double t, double place) {
  const float c = static_cast<float>(std::cos(t + place)), n = static_cast<float>(std::sin(t + place));
  protocol::PlayerStreamRecord item;
  auto& m = item.movement;
  m.flags =
      PlayerStreamMovement::kHasPosition | PlayerStreamMovement::kHasRotation | PlayerStreamMovement::kHasVelocity;
  m.timestamp = static_cast<float>(t + 100 * place);  // owners' clocks started apart
  m.position = {c * 10, 0, n * 10};
  // A quaternion holds half the angle, so this is a turn of t + place about the y axis.
  m.rotation = {0, static_cast<float>(std::sin((t + place) / 2)), 0, static_cast<float>(std::cos((t + place) / 2))};
  // The derivative of the position above, so the streamed velocity agrees with the streamed
  // movement at one radian a second.
  m.velocity = {-n * 10, 0, c * 10};
  item.aimAngle = 5.0f;
  item.weaponState = 3;
  item.weaponId = 7;
  StreamValueCollector fields;
  item.Visit(fields);
  for (Value& v : fields.values) s.SendNext(std::move(v));
}
}  // namespace

struct BotSwarm::Bot {
  Bot(const std::string& name) : context(name) {}
  // Declared first so that it is destroyed last, after the registrations below.
  ClientContext context;
  NetworkService* net = nullptr;
  int room = 0;
  bool creator = false;
  bool asked = false;
  NetView* view = nullptr;
  Registration events, observer;
  double nextEventAt = 0;
  std::int32_t sent = 0;
  std::map<std::int32_t, std::int32_t> lastSeen;  // sender -> last sequence
  std::map<std::int32_t, std::int32_t> firstSeen;
  std::uint64_t received = 0, outOfOrder = 0;
  NetworkService::Stats statsAtStart;
};

BotSwarm::BotSwarm(Config config)
    : config_(std::move(config)), clock_(config_.clock ? config_.clock : SteadySeconds), created_(clock_()) {
  for (int r = 0; r < config_.rooms; ++r)
    for (int p = 0; p < config_.playersPerRoom; ++p) {
      auto bot = std::make_unique<Bot>("bot-" + std::to_string(r) + "-" + std::to_string(p));
      bot->room = r;
      bot->creator = p == 0;
      // Entered before Instance() is called, so that the service found is the one of this bot's
      // context.
      ContextScope scope(bot->context);
      bot->context.Get<LogSink>().SetMinimumLevel(LogLevel::Warning);
      bot->net = &NetworkService::Instance();
      bot->net->SetClock(clock_);
      bot->net->SetNickName(bot->context.Name());
      bot->net->ConnectUsingSettings(config_.server);
      bots_.push_back(std::move(bot));
    }
}

// Registrations are dropped inside their bot's context while the swarm is still whole, because the
// callbacks hold this and a reference to the Bot.
BotSwarm::~BotSwarm() {
  for (auto& bot : bots_) {
    ContextScope scope(bot->context);
    bot->events.Reset();
    bot->observer.Reset();
  }
}

void BotSwarm::Step() {
  for (auto& bot : bots_) {
    ContextScope scope(bot->context);
    bot->net->Service();
    if (playing_) Tick(*bot);
  }
  if (!playing_) Advance();
}

// Creators make the rooms; the others join once their room exists; then everyone plays.
void BotSwarm::Advance() {
  auto roomName = [&](int r) { return config_.roomPrefix + "-" + std::to_string(r); };
  // Gathered before anyone asks, so a room whose creator got in during this step can be joined in
  // the same pass.
  std::vector<bool> roomReady(config_.rooms, false);
  for (auto& bot : bots_)
    if (bot->creator && bot->net->InRoom()) roomReady[bot->room] = true;
  bool all = true;
  for (auto& bot : bots_) {
    ContextScope scope(bot->context);
    if (!bot->net->InRoom()) all = false;
    // A bot asks once. When the create or join call returns false, asked stays false and the next
    // step tries again.
    if (bot->asked || !bot->net->IsConnectedAndReady() || bot->net->InRoom()) continue;
    if (bot->creator) {
      RoomOptions options;
      // The limit is a single byte: without the cap, 300 players would wrap to 44.
      options.maxPlayers = static_cast<std::uint8_t>(std::min(config_.playersPerRoom, 255));
      bot->asked = bot->net->CreateRoom(roomName(bot->room), options);
    } else if (roomReady[bot->room]) {
      bot->asked = bot->net->JoinRoom(roomName(bot->room));
    }
  }
  if (!all) return;
  // Being in the room is not enough: each bot must also see the full player list, so that nobody
  // raises a probe before the others can receive it.
  for (auto& bot : bots_)
    if (bot->net->PlayerList().size() < static_cast<std::size_t>(config_.playersPerRoom)) return;
  playing_ = true;
  for (auto& bot : bots_) {
    ContextScope scope(bot->context);
    Play(*bot);
  }
}

void BotSwarm::Play(Bot& bot) {
  bot.view = bot.net->Instantiate("dummy", {}, Quat::Identity());
  if (bot.view) {
    // Actor 3 in room 2 runs 0.32 radians along the circle.
    const double place = 0.1 * bot.net->LocalActorNumber() + 0.01 * bot.room;
    bot.observer =
        bot.view->AddObserver([this, place](NetStream& s) { WritePlayerStream(s, Now() - created_, place); });
  }
  const std::int32_t self = bot.net->LocalActorNumber();
  bot.events =
      bot.net->AddEventCallback([this, &bot, self](std::uint8_t code, const Value& payload, std::int32_t sender) {
        const ValueArray* probe = payload.As<ValueArray>();
        if (code != kProbeEvent || !probe || probe->size() != 2) return;
        const std::int32_t* number = (*probe)[0].As<std::int32_t>();
        const float* sentAt = (*probe)[1].As<float>();
        if (!number || !sentAt) return;
        const std::int32_t sequence = *number;
        ++bot.received;
        if (!bot.firstSeen.count(sender)) bot.firstSeen[sender] = sequence;
        // A new sender starts at 0, which no probe uses since numbering begins at 1. After 4, a 6
        // counts as one break in order, and a following 7 does not count again because last has
        // moved on.
        auto& last = bot.lastSeen[sender];
        if (last != 0 && sequence != last + 1) ++bot.outOfOrder;
        last = sequence;
        // Only a bot's own probe coming back has made the whole round trip; one from another
        // member has gone one way.
        if (sender == self) rttMs_.push_back((Now() - created_ - static_cast<double>(*sentAt)) * 1000.0);
      });
  // Spreads the probes out instead of sending them in one burst: actor 3 in room 2 first sends
  // after 0.74 + 0.15 = 0.89 s.
  bot.nextEventAt = Now() + (bot.room * 0.37 + bot.net->LocalActorNumber() * 0.05);
}

void BotSwarm::Tick(Bot& bot) {
  if (!sending_ || !config_.probeEvents || Now() < bot.nextEventAt) return;
  // Advances from the planned time and not from now, so late steps don't lower the rate; missed
  // probes are made up one per step.
  bot.nextEventAt += 1.0;
  // The send time rides along as a float offset from the swarm's creation, which keeps it
  // precise to well under a millisecond.
  const ValueArray probe{std::int32_t{++bot.sent}, static_cast<float>(Now() - created_)};
  bot.net->RaiseEvent(kProbeEvent, probe, RaiseEventOptions{ReceiverGroup::All, {}, EventCaching::DoNotCache});
}

// The service's counters keep running and are subtracted later. The probe counts are not reset:
// they run from the start of play, as the loss check needs sequences from 1.
void BotSwarm::StartMeasuring() {
  measureStart_ = Now();
  rttMs_.clear();
  for (auto& bot : bots_) bot->statsAtStart = bot->net->GetStats();
}

BotSwarm::Report BotSwarm::Measure() const {
  Report r;
  // Keeps the divisions below finite when no time has passed.
  r.seconds = std::max(1e-6, Now() - measureStart_);
  r.clients = static_cast<int>(bots_.size());
  std::uint64_t in = 0, out = 0;
  for (const auto& bot : bots_) {
    const auto stats = bot->net->GetStats();
    in += stats.bytesReceived - bot->statsAtStart.bytesReceived;
    out += stats.bytesSent - bot->statsAtStart.bytesSent;
    r.streamEntriesReceived += stats.streamEntriesReceived - bot->statsAtStart.streamEntriesReceived;
    r.streamDeltasReceived += stats.streamDeltasReceived - bot->statsAtStart.streamDeltasReceived;
    r.streamEntriesUnresolved += stats.streamEntriesUnresolved - bot->statsAtStart.streamEntriesUnresolved;
    // Counted once per probe raised, while received counts each delivery: in a room of 20, one
    // probe adds 1 here and up to 20 there.
    r.reliableSent += static_cast<std::uint64_t>(bot->sent);
    r.reliableReceived += bot->received;
    r.reliableOutOfOrder += bot->outOfOrder;
    // Every member of a room should have seen every probe of every member, from the first.
    for (const auto& other : bots_) {
      if (other->room != bot->room) continue;
      const std::int32_t id = other->net->LocalActorNumber();
      const auto seen = bot->lastSeen.find(id);
      const std::int32_t got = seen == bot->lastSeen.end() ? 0 : seen->second;
      const bool fromFirst = !bot->firstSeen.count(id) || bot->firstSeen.at(id) == 1;
      // With 10 sent and 8 the last seen, 2 are lost, plus 1 if the first one seen was not number
      // 1. Probes still on their way count as lost, and a gap in the middle shows only as out of
      // order.
      r.reliableLost += static_cast<std::uint64_t>(other->sent - got) + (fromFirst ? 0 : 1);
    }
  }
  r.bytesInPerClientPerSecond = static_cast<double>(in) / r.clients / r.seconds;
  r.bytesOutPerClientPerSecond = static_cast<double>(out) / r.clients / r.seconds;
  r.streamsPerClientPerSecond = static_cast<double>(r.streamEntriesReceived) / r.clients / r.seconds;
  r.rttP50Ms = Percentile(rttMs_, 0.50);
  r.rttP99Ms = Percentile(rttMs_, 0.99);
  return r;
}

std::string BotSwarm::Report::ToString() const {
  char text[1024];
  std::snprintf(
      text, sizeof text,
      "clients %d over %.1f s\n"
      "reliable: %llu sent, %llu received, %llu lost, %llu out of order\n"
      "streams: %llu entries received (%llu as deltas, %llu unresolved), %.1f per client per second\n"
      "bytes per client per second: %.0f in, %.0f out\n"
      "event round trip: p50 %.2f ms, p99 %.2f ms",
      clients, seconds, static_cast<unsigned long long>(reliableSent),
      static_cast<unsigned long long>(reliableReceived), static_cast<unsigned long long>(reliableLost),
      static_cast<unsigned long long>(reliableOutOfOrder), static_cast<unsigned long long>(streamEntriesReceived),
      static_cast<unsigned long long>(streamDeltasReceived), static_cast<unsigned long long>(streamEntriesUnresolved),
      streamsPerClientPerSecond, bytesInPerClientPerSecond, bytesOutPerClientPerSecond, rttP50Ms, rttP99Ms);
  return text;
}

}  // namespace brimhold
