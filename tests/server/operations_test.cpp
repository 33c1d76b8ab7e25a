#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "content/catalogue_files.h"
#include "platform/log/log.h"
#include "server/registry_memory.h"

#include "server/server_fixture.h"

namespace brimhold::testing {
namespace {

using protocol::ErrorCode;
using protocol::OpCode;

// The value of one sample ("name" or "name{labels}") in a scrape; -1 when absent.
double Sample(const std::string& scrape, const std::string& sample) {
  const auto at = scrape.find("\n" + sample + " ");
  if (at == std::string::npos) return -1;
  return std::stod(scrape.substr(at + sample.size() + 2));
}

TEST(ServerMetricsTest, AScrapeDuringAMatchShowsEveryFamilyWithItsValue) {
  ServerFixture f;
  RawPeer& host = f.InRoom("arena", "host", true);
  f.InRoom("arena", "guest", false);
  host.Send(protocol::JoinRoom{"nowhere"});  // refused: already in a room
  f.RefusalsOf(host, OpCode::JoinRoom);
  f.Publish();

  const auto response = f.Get("/metrics");
  ASSERT_TRUE(response);
  ASSERT_EQ(response->status, 200);
  const std::string& scrape = response->body;
  struct Expected {
    const char* sample;
    double atLeast, atMost;
  };
  const Expected expected[] = {
      {"brimhold_players", 2, 2},
      {"brimhold_rooms", 1, 1},
      {"brimhold_peers", 2, 2},
      {"brimhold_handshakes", 0, 0},
      {"brimhold_datagrams_in_total", 4, 1e6},
      {"brimhold_datagrams_out_total", 4, 1e6},
      {"brimhold_bytes_in_total", 40, 1e8},
      {"brimhold_bytes_out_total", 40, 1e8},
      {"brimhold_malformed_total", 0, 0},
      {"brimhold_refused_total{cause=\"AlreadyInRoom\"}", 1, 1},
      {"brimhold_stream_entries_total{form=\"delta\"}", 0, 0},
      {"brimhold_stream_entries_total{form=\"whole\"}", 0, 0},
      {"brimhold_reliable_latency_seconds_count", 2, 1e6},
      {"brimhold_reliable_latency_seconds_bucket{le=\"+Inf\"}", 2, 1e6},
      {"brimhold_tick_duration_seconds_count", 5, 1e6},
      {"brimhold_registry_round_trips_total", 0, 0},
      {"brimhold_registry_failures_total", 0, 0},
      {"brimhold_hosted_bots", 0, 0},
      {"brimhold_draining", 0, 0},
  };
  for (const Expected& e : expected) {
    const double value = Sample(scrape, e.sample);
    EXPECT_GE(value, e.atLeast) << e.sample << "\n" << scrape;
    EXPECT_LE(value, e.atMost) << e.sample;
  }
  EXPECT_NE(scrape.find("# TYPE brimhold_guard_refusals_total counter"), std::string::npos);
  EXPECT_NE(scrape.find("# TYPE brimhold_tick_duration_seconds histogram"), std::string::npos);
  // Each family is declared once.
  const std::regex type("# TYPE (\\S+)");
  std::set<std::string> families;
  for (auto it = std::sregex_iterator(scrape.begin(), scrape.end(), type); it != std::sregex_iterator(); ++it)
    EXPECT_TRUE(families.insert((*it)[1]).second) << (*it)[1];
}

TEST(ServerDrainTest, ARunningRoundPlaysOnWhileNewJoinsAreRefusedThenTheServerEnds) {
  ServerFixture f;
  RawPeer& host = f.InRoom("arena", "host", true);
  RawPeer& guest = f.InRoom("arena", "guest", false);
  RawPeer& late = f.Greeted("late");
  f.Publish();
  ASSERT_EQ(f.Get("/healthz")->status, 200);

  server::ServerSignals signals;
  signals.drain = true;
  signals.exitWhenDrained = true;
  EXPECT_TRUE(f.KeepServing(signals));
  EXPECT_EQ(f.Get("/healthz")->status, 503);

  late.Send(protocol::JoinRoom{"arena"});
  const auto joinRefused = f.RefusalsOf(late, OpCode::JoinRoom);
  ASSERT_EQ(joinRefused.size(), 1u);
  EXPECT_EQ(joinRefused[0].code, ErrorCode::ServerFull);
  EXPECT_EQ(joinRefused[0].message, "the server is shutting down; join another");
  late.Send(protocol::CreateRoom{"another", {}});
  EXPECT_EQ(f.RefusalsOf(late, OpCode::CreateRoom).at(0).code, ErrorCode::ServerFull);
  late.Send(protocol::JoinRandomRoom{});
  EXPECT_EQ(f.RefusalsOf(late, OpCode::JoinRandomRoom).at(0).code, ErrorCode::ServerFull);

  // The round goes on: the members still reach each other.
  host.Send(protocol::RaiseEvent{7, {}, protocol::ReceiverGroup::Others, {}, protocol::CacheOp::None});
  EXPECT_TRUE(f.Until([&] { return !guest.All<protocol::EventRaised>().empty(); }));
  EXPECT_TRUE(f.KeepServing(signals));

  // The round ends and its players leave: the server is done, nobody was cut off.
  host.Send(protocol::LeaveRoom{});
  guest.Send(protocol::LeaveRoom{});
  EXPECT_TRUE(f.Until([&] { return !f.KeepServing(signals); }));
  EXPECT_FALSE(host.Disconnected());
}

TEST(ServerDrainTest, PlayersLeftAtTheLimitAreToldTheServerShutsDown) {
  server::ServerConfig config;
  config.drainLimitMs = 5000;
  ServerFixture f(config);
  RawPeer& host = f.InRoom("arena", "host", true);
  server::ServerSignals signals;
  signals.drain = true;  // drain only: the process stays
  EXPECT_TRUE(f.KeepServing(signals));
  f.Advance(4999);
  f.Step();
  EXPECT_FALSE(f.Drained());
  f.Advance(1);
  EXPECT_TRUE(f.Drained());
  EXPECT_TRUE(f.KeepServing(signals));
  EXPECT_TRUE(f.Until([&] { return host.Disconnected(); }));
  EXPECT_EQ(host.Cause(), protocol::DisconnectCause::ServerShutdown);
  signals.stop = true;
  EXPECT_FALSE(f.KeepServing(signals));
}

// A registry in memory whose reach the test sets.
class ReachableRegistry final : public server::RoomRegistry {
public:
  ReachableRegistry(const std::string& address, const bool& reachable)
      : inner_(server::MemoryRegistry::NewStore(), address), reachable_(reachable) {}
  const std::string& Address() const override { return inner_.Address(); }
  void Claim(const std::string& s, const std::string& r, Answer<server::ClaimResult> d) override {
    inner_.Claim(s, r, std::move(d));
  }
  void Release(const std::string& s, const std::string& r, const std::string& m) override { inner_.Release(s, r, m); }
  void ClaimMatch(const std::string& s, const std::string& m, const std::string& r, int seats,
                  Answer<server::MatchAnswer> d) override {
    inner_.ClaimMatch(s, m, r, seats, std::move(d));
  }
  void Sync(const std::string& s, server::LobbyListing own, Answer<std::optional<server::LobbyListing>> d) override {
    inner_.Sync(s, std::move(own), std::move(d));
  }
  void OwnerOf(const std::string& s, const std::string& r, Answer<std::optional<std::string>> d) override {
    inner_.OwnerOf(s, r, std::move(d));
  }
  void IssueTicket(const std::string& s, const std::string& r, const std::string& u, Answer<std::string> d) override {
    inner_.IssueTicket(s, r, u, std::move(d));
  }
  void RedeemTicket(const std::string& s, const std::string& r, const std::string& u, const std::string& t,
                    Answer<bool> d) override {
    inner_.RedeemTicket(s, r, u, t, std::move(d));
  }
  void Poll(std::uint32_t nowMs) override { inner_.Poll(nowMs); }
  bool Waiting() const override { return inner_.Waiting(); }
  server::RegistryCounts Counts() const override { return {7, reachable_ ? 0u : 1u, reachable_}; }

private:
  server::MemoryRegistry inner_;
  const bool& reachable_;
};

TEST(ServerHealthTest, AnUnreachableRegistryTurnsHealthTo503OnlyPastItsLimit) {
  bool reachable = true;
  server::ServerConfig config;
  config.registryUnhealthyMs = 5000;
  ServerFixture f(config,
                  [&](const std::string& address) { return std::make_unique<ReachableRegistry>(address, reachable); });
  f.Publish();
  EXPECT_EQ(f.Get("/healthz")->status, 200);
  reachable = false;
  f.Publish();  // out of reach from here
  for (int second = 1; second < 5; ++second) {
    f.Publish();
    EXPECT_EQ(f.Get("/healthz")->status, 200) << second;
  }
  f.Publish();
  const auto unhealthy = f.Get("/healthz");
  EXPECT_EQ(unhealthy->status, 503);
  EXPECT_EQ(unhealthy->body, "registry unreachable\n");
  EXPECT_EQ(Sample(f.Get("/metrics")->body, "brimhold_registry_failures_total"), 1);
  EXPECT_EQ(Sample(f.Get("/metrics")->body, "brimhold_registry_round_trips_total"), 7);
  reachable = true;
  f.Publish();
  EXPECT_EQ(f.Get("/healthz")->status, 200);
}

// Reload reads this file over the running config, as the command line's --config would.
class ServerReloadTest : public ::testing::Test {
protected:
  void SetUp() override {
    f_.AsServer([this](server::RoomServer& s) {
      s.SetConfigReader([this, base = s.Logic().Config()](std::string* error) {
        return server::LoadServerConfig(path_, base, error);
      });
      return 0;
    });
  }
  // Writes the file and reloads; what the server logged meanwhile.
  std::vector<LogEntry> Reload(const std::string& text) {
    std::ofstream(path_) << text;
    return f_.AsServer([](server::RoomServer& s) {
      LogCapture log;
      s.Reload();
      return log.Entries();
    });
  }
  static bool Logged(const std::vector<LogEntry>& entries, LogLevel level, const std::string& text) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.message == text; });
  }
  // Sets a player property of this many bytes; the refusals it got.
  std::size_t RefusedWith(RawPeer& peer, std::size_t bytes) {
    PropertyTable value;
    value.Set("blob", std::string(bytes, 'x'));
    const std::size_t before = peer.Refusals(OpCode::SetProperties).size();
    peer.Send(protocol::SetProperties{peer.All<protocol::JoinedRoom>()[0].actor, value});
    peer.Send(protocol::RaiseEvent{1, {}, protocol::ReceiverGroup::All, {}, protocol::CacheOp::None});
    const std::size_t echoes = peer.All<protocol::EventRaised>().size();
    f_.Until([&] { return peer.All<protocol::EventRaised>().size() > echoes; });  // answered in order
    return peer.Refusals(OpCode::SetProperties).size() - before;
  }

  ServerFixture f_;
  const test_files::CatalogueFolder folder_;
  std::string path_ = (folder_.Path() / "server.conf").string();
};

TEST_F(ServerReloadTest, ANewBudgetRefusesTheNextRequestAndABrokenFileChangesNothing) {
  RawPeer& player = f_.InRoom("arena", "player", true);
  EXPECT_EQ(RefusedWith(player, 100), 0u);

  const auto log = Reload("maxValueBytes = 64\ntickMs = 20\n");
  EXPECT_TRUE(Logged(log, LogLevel::Info, "reload: maxValueBytes 8192 -> 64"));
  EXPECT_TRUE(Logged(log, LogLevel::Warning, "reload: tickMs needs a restart (running 50, file 20)"));
  EXPECT_EQ(f_.Server().Logic().Config().tickMs, 50u);
  EXPECT_EQ(RefusedWith(player, 100), 1u);
  EXPECT_EQ(player.Refusals(OpCode::SetProperties).back().code, ErrorCode::LimitReached);

  const auto broken = Reload("maxValueBytes = 4096\nmaxRooms = many\n");
  EXPECT_TRUE(
      Logged(broken, LogLevel::Error, "reload: " + path_ + ": bad value for \"maxRooms\": many; nothing changed"));
  EXPECT_EQ(f_.Server().Logic().Config().maxValueBytes, 64u);
  EXPECT_EQ(RefusedWith(player, 100), 1u);
}

}  // namespace
}  // namespace brimhold::testing
