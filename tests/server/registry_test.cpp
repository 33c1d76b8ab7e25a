// One lobby across three server processes and a registry (a real Redis, a three-node Redis Cluster, or in memory):
// rooms listed and joined across processes, one room for players who ask at once, names unique, tickets bound and
// single-use, dead processes, a lost Redis, a password and values past their cap.

#include <fstream>
#include <future>
#include <stdexcept>

#include "server/registry_fixture.h"
#include "server/registry_redis.h"

namespace brimhold::testing {
namespace {

// Accepted rows must give back every part; refused rows must give no value at all. The database is
// 0 when no path follows the port, and only the rediss scheme turns tls on. Among the refused are
// a missing host or port, port 0, port 70000 (past 65535), a slash with no number after it and
// database 16.
TEST(RedisUrl, AcceptsHostPortAndDatabaseOnly) {
  struct Case {
    const char* url;
    bool ok;
    const char* host;
    std::uint16_t port;
    int db;
    bool tls;
  };
  const Case cases[] = {
      {"redis://127.0.0.1:6379", true, "127.0.0.1", 6379, 0, false},
      {"redis://cache.local:7000/3", true, "cache.local", 7000, 3, false},
      {"rediss://cache.example:6380", true, "cache.example", 6380, 0, true},
      {"redis://127.0.0.1", false, "", 0, 0, false},
      {"redis://:6379", false, "", 0, 0, false},
      {"redis://h:0", false, "", 0, 0, false},
      {"redis://h:70000", false, "", 0, 0, false},
      {"redis://h:6379/", false, "", 0, 0, false},
      {"redis://h:6379/16", false, "", 0, 0, false},
      {"redis://h:6379/x", false, "", 0, 0, false},
      {"redisss://h:6379", false, "", 0, 0, false},
      {"http://h:6379", false, "", 0, 0, false},
  };
  for (const Case& c : cases) {
    const auto parsed = server::ParseRedisUrl(c.url);
    ASSERT_EQ(parsed.has_value(), c.ok) << c.url;
    // A refused row has no parsed value to look into.
    if (!c.ok) continue;
    EXPECT_EQ(parsed->node.host, c.host);
    EXPECT_EQ(parsed->node.port, c.port);
    EXPECT_EQ(parsed->db, c.db);
    EXPECT_EQ(parsed->node.tls, c.tls);
  }
}

enum class Backend { Redis, Cluster, Memory };

// Every case runs on every registry: one Redis, a three-node Redis Cluster, and in memory.
class Registry : public RegistryFixture, public ::testing::WithParamInterface<Backend> {
protected:
  // Both flags must be set before the base SetUp, which reads them to decide what to start. With
  // Memory it returns before it looks for redis-server, so those cases also run where none is
  // installed.
  void SetUp() override {
    memory_ = GetParam() == Backend::Memory;
    useCluster_ = GetParam() == Backend::Cluster;
    RegistryFixture::SetUp();
  }
};
// The names end up in the test names, as in Each/Registry.FriendsAreFoundOnAnyProcess/Cluster, so
// they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Each, Registry, ::testing::Values(Backend::Redis, Backend::Cluster, Backend::Memory),
                         [](const auto& info) {
                           return info.param == Backend::Redis     ? "Redis"
                                  : info.param == Backend::Cluster ? "Cluster"
                                                                   : "Memory";
                         });

// These cases handle the single redis-server through redis_, which is set only when both flags are
// off, so they take no Backend parameter.
class RedisFaults : public RegistryFixture {};

TEST_P(Registry, ARoomOfOneProcessIsListedAndJoinedFromTheOthers) {
  TestClient& host = CreatedOn(0, "host", "arena");
  TestClient& second = ConnectedTo(1, "second");
  TestClient& third = ConnectedTo(2, "third");
  ASSERT_TRUE(StepUntil([&] { return Lists(second, "arena") && Lists(third, "arena"); }));

  second.With([](NetworkService& n) { return n.JoinRoom("arena"); });
  // The lobby holds no other room, so a random join has to end in arena too.
  third.With([](NetworkService& n) { return n.JoinRandomRoom(); });
  ASSERT_TRUE(StepUntil([&] { return second.net->InRoom() && third.net->InRoom(); }));
  ASSERT_TRUE(StepUntil([&] { return host.net->PlayerList().size() == 3; }));
  for (TestClient* c : {&second, &third}) {
    // The move to the owner is the service's own business: one join, no disconnect.
    EXPECT_EQ(Count(*c, "JoinedRoom"), 1);
    // The count covers the client's whole log, so the one entry is the first connect and the move
    // to process 0 adds none.
    EXPECT_EQ(Count(*c, "ConnectedToMaster"), 1);
    EXPECT_FALSE(c->recorder.Saw("Disconnected"));
    EXPECT_EQ(c->net->Room()->Name, "arena");
  }
  // An event that reaches clients from the other two processes shows that all three share one
  // running room, not merely a room of the same name.
  second.With([](NetworkService& n) {
    return n.RaiseEvent(4, 42, RaiseEventOptions{ReceiverGroup::Others, {}, EventCaching::DoNotCache});
  });
  EXPECT_TRUE(StepUntil([&] { return !host.recorder.events.empty() && !third.recorder.events.empty(); }));
}

// Players who ask for a match at the same moment on three processes land in one room, round
// after round (each round another match).
TEST_P(Registry, PlayersAskingAtOnceOnThreeProcessesShareOneRoom) {
  std::vector<TestClient*> players;
  for (int i = 0; i < kServers; ++i) players.push_back(&ConnectedTo(i, "player" + std::to_string(i)));
  for (int round = 0; round < 4; ++round) {
    // The round number is both what the players ask for and what a newly made room carries, and
    // lobbyKeys puts it in the listing. A room left over from round 1 therefore cannot match a
    // request of round 2.
    PropertyTable expected;
    expected.Set("round", round);
    RoomOptions options;
    options.maxPlayers = 8;
    options.lobbyKeys = {"round"};
    options.properties.Set("round", round);
    // All three requests go out with no wait in between, so no player asks after having seen a
    // room that another made in this round.
    for (TestClient* p : players) p->With([&](NetworkService& n) { return n.JoinOrCreateRoom(expected, "", options); });
    ASSERT_TRUE(StepUntil([&] {
      for (TestClient* p : players)
        if (!p->net->InRoom()) return false;
      return true;
    })) << "round "
        << round;
    const std::string room = players[0]->net->Room()->Name;
    for (TestClient* p : players) EXPECT_EQ(p->net->Room()->Name, room) << "round " << round;
    // Equal names alone could come from two rooms on two processes; a player list of three cannot.
    EXPECT_TRUE(StepUntil([&] { return players[0]->net->PlayerList().size() == players.size(); }));
    // Everyone has to be back in the lobby before the next round, since the next request is made
    // from there.
    for (TestClient* p : players) p->With([](NetworkService& n) { return n.LeaveRoom(); });
    ASSERT_TRUE(StepUntil([&] {
      for (TestClient* p : players)
        if (!p->net->InLobby()) return false;
      return true;
    }));
  }
}

TEST_P(Registry, AJoinTheOwnerRefusesFailsOnceAsTheGameAskedIt) {
  TestClient& host = ConnectedTo(0, "host");
  // The host takes one of the two seats, which leaves one for two joiners.
  RoomOptions pair;
  pair.maxPlayers = 2;
  host.With([&](NetworkService& n) { return n.CreateRoom("pair", pair); });
  ASSERT_TRUE(StepUntil([&] { return host.net->InRoom(); }));
  TestClient& mate = ConnectedTo(1, "mate");
  TestClient& late = ConnectedTo(2, "late");
  // Waiting for both listings rules out a join that fails only because its process has not heard
  // of the room yet.
  ASSERT_TRUE(StepUntil([&] { return Lists(mate, "pair") && Lists(late, "pair"); }));
  // Both are sent to the owner; the room has one seat left.
  mate.With([](NetworkService& n) { return n.JoinRoom("pair"); });
  late.With([](NetworkService& n) { return n.JoinRoom("pair"); });
  // Either joiner may win, so this waits until each has an outcome and the checks below work out
  // which one lost.
  ASSERT_TRUE(StepUntil([&] {
    return (mate.net->InRoom() || mate.recorder.Saw("JoinRoomFailed")) &&
           (late.net->InRoom() || late.recorder.Saw("JoinRoomFailed"));
  }));
  // The two bools add up as integers, so 1 means exactly one of them got in.
  EXPECT_EQ(mate.net->InRoom() + late.net->InRoom(), 1);
  TestClient& refused = mate.net->InRoom() ? late : mate;
  // The refusal comes from the owner's process, yet the game sees a single failure with the
  // owner's reason and no disconnect, and ends in the state from which it can ask again.
  EXPECT_EQ(Count(refused, "JoinRoomFailed"), 1);
  EXPECT_EQ(refused.recorder.lastFailure, ErrorCode::GameFull);
  EXPECT_FALSE(refused.recorder.Saw("Disconnected"));
  EXPECT_EQ(refused.net->State(), ClientState::ConnectedToMasterServer);
}

TEST_P(Registry, FriendsAreFoundOnAnyProcess) {
  CreatedOn(2, "far", "den");
  TestClient& asker = ConnectedTo(0, "asker");
  // The question is asked anew on each try, because an early answer may come before process 0 has
  // learned of far through the registry.
  ASSERT_TRUE(StepUntil(
      [&] {
        asker.With([](NetworkService& n) { return n.FindFriends({"far", "nobody"}); });
        Settle(5);
        const auto& friends = asker.net->FriendList();
        // Answers stand in the order of the names asked: index 0 is far, index 1 is nobody.
        return friends.size() == 2 && friends[0].IsOnline && friends[0].Room == "den";
      },
      300));
  // A user who never connected still gets an entry, marked as offline.
  EXPECT_FALSE(asker.net->FriendList()[1].IsOnline);
}

TEST_P(Registry, ARoomNameIsClaimedOnceAcrossProcesses) {
  CreatedOn(0, "first", "taken");
  TestClient& late = ConnectedTo(1, "late");
  late.With([](NetworkService& n) { return n.CreateRoom("taken", {}); });
  ASSERT_TRUE(StepUntil([&] { return late.recorder.Saw("CreateRoomFailed"); }));
  EXPECT_EQ(late.recorder.lastFailure, ErrorCode::GameIdAlreadyExists);

  // Two processes asked for one new name at the same moment: one of them gets it.
  TestClient& a = ConnectedTo(1, "a");
  TestClient& b = ConnectedTo(2, "b");
  a.With([](NetworkService& n) { return n.CreateRoom("race", {}); });
  b.With([](NetworkService& n) { return n.CreateRoom("race", {}); });
  // Neither request is favoured, so both outcomes are awaited before the winners are counted.
  ASSERT_TRUE(StepUntil([&] {
    return (a.net->InRoom() || a.recorder.Saw("CreateRoomFailed")) &&
           (b.net->InRoom() || b.recorder.Saw("CreateRoomFailed"));
  }));
  EXPECT_EQ(a.net->InRoom() + b.net->InRoom(), 1);

  // Another version's lobby has names of its own, whatever its version string holds.
  TestClient& older = ConnectedTo(1, "older", "test:room:x");
  older.With([](NetworkService& n) { return n.CreateRoom("taken", {}); });
  EXPECT_TRUE(StepUntil([&] { return older.net->InRoom(); }));
  // These two pairs would collide if version and room were simply joined by ":room:". Version test
  // with room x:room:y and version test:room:x with room y both give test:room:x:room:y. Both
  // creates must succeed, so the registry has to keep the two parts apart.
  TestClient& odd = ConnectedTo(2, "odd", "test");
  odd.With([](NetworkService& n) { return n.CreateRoom("x:room:y", {}); });
  TestClient& odder = ConnectedTo(0, "odder", "test:room:x");
  odder.With([](NetworkService& n) { return n.CreateRoom("y", {}); });
  EXPECT_TRUE(StepUntil([&] { return odd.net->InRoom() && odder.net->InRoom(); }));
}

TEST_P(Registry, TicketsWorkOnceForTheirRoomAndUser) {
  CreatedOn(0, "host", "vault");
  CreatedOn(0, "other", "annex");
  RawPeer& asker = RawOn(1, "asker");
  // Process 1 may not know of vault yet and refuse the first requests, so the join is repeated
  // until a Redirect comes. Forget drops the replies to earlier tries.
  ASSERT_TRUE(StepUntil(
      [&] {
        asker.Forget();
        asker.Send(protocol::JoinRoom{"vault"});
        Settle(3);
        return !asker.All<protocol::Redirect>().empty();
      },
      300));
  const protocol::Redirect redirect = asker.All<protocol::Redirect>()[0];
  EXPECT_EQ(redirect.address, "127.0.0.1:" + std::to_string(Process(0).Port()));
  EXPECT_EQ(redirect.ticket.size(), 32u);

  // Each call presents the first ticket, whatever the peer or room. Forget comes first so that
  // only replies to this attempt count; true means a refusal arrived and no JoinedRoom did.
  auto refused = [&](RawPeer& peer, const std::string& room) {
    peer.Forget();
    peer.Send(protocol::JoinWithTicket{room, redirect.ticket});
    EXPECT_TRUE(StepUntil([&] { return !peer.Refusals(protocol::OpCode::JoinWithTicket).empty(); })) << room;
    return peer.All<protocol::JoinedRoom>().empty();
  };
  RawPeer& thief = RawOn(0, "thief");
  EXPECT_TRUE(refused(thief, "vault")) << "another user's ticket";  // and that used it up
  // This is the rightful user at the right process with the right room, so the refusal shows that
  // a failed attempt by another user also spends the ticket.
  RawPeer& owner = RawOn(0, "asker");
  EXPECT_TRUE(refused(owner, "vault")) << "a ticket used up by the thief";

  // A fresh ticket: not for another room, and only once.
  asker.Forget();
  // One request is enough now, since the loop above ended with process 1 redirecting to this room.
  asker.Send(protocol::JoinRoom{"vault"});
  ASSERT_TRUE(StepUntil([&] { return !asker.All<protocol::Redirect>().empty(); }));
  const std::string ticket = asker.All<protocol::Redirect>()[0].ticket;
  RawPeer& wrongRoom = RawOn(0, "asker");
  wrongRoom.Send(protocol::JoinWithTicket{"annex", ticket});
  EXPECT_TRUE(StepUntil([&] { return !wrongRoom.Refusals(protocol::OpCode::JoinWithTicket).empty(); }));
  // A new ticket is fetched for the join that must succeed, so the result does not depend on what
  // the attempt on annex did to the previous one.
  asker.Send(protocol::JoinRoom{"vault"});
  // Nothing was forgotten since the last Redirect, so the new one is the second and stands at
  // index 1.
  ASSERT_TRUE(StepUntil([&] { return asker.All<protocol::Redirect>().size() == 2; }));
  const std::string good = asker.All<protocol::Redirect>()[1].ticket;
  RawPeer& joiner = RawOn(0, "asker");
  joiner.Send(protocol::JoinWithTicket{"vault", good});
  EXPECT_TRUE(StepUntil([&] { return !joiner.All<protocol::JoinedRoom>().empty(); }));
  RawPeer& again = RawOn(0, "asker");
  // Ticket, room and user are the same as in the join that just worked; what differs is that the
  // ticket has been used.
  again.Send(protocol::JoinWithTicket{"vault", good});
  EXPECT_TRUE(StepUntil([&] { return !again.Refusals(protocol::OpCode::JoinWithTicket).empty(); }));
}

TEST_P(Registry, ADeadProcessLeavesEveryListWithinTheExpiry) {
  TestClient& doomed = CreatedOn(2, "doomed", "gone-soon");
  TestClient& watcher = ConnectedTo(0, "watcher");
  TestClient& other = ConnectedTo(1, "other");
  // Both lists must show the room first, or its absence later would prove nothing.
  ASSERT_TRUE(StepUntil([&] { return Lists(watcher, "gone-soon") && Lists(other, "gone-soon"); }));
  Kill(2);
  EXPECT_TRUE(StepUntil([&] { return doomed.recorder.Saw("Disconnected"); }));
  // The expiry is 1500 ms and each step sleeps for at least a millisecond, so 5000 steps last well
  // beyond it.
  EXPECT_TRUE(StepUntil([&] { return !Lists(watcher, "gone-soon") && !Lists(other, "gone-soon"); }, 5000));
}

TEST_F(RedisFaults, RoomsPlayOnWithoutRedisAndTheListComesBackWithIt) {
  TestClient& host = CreatedOn(0, "host", "steady");
  TestClient& guest = ConnectedTo(0, "guest");
  guest.With([](NetworkService& n) { return n.JoinRoom("steady"); });
  ASSERT_TRUE(StepUntil([&] { return guest.net->InRoom(); }));
  CreatedOn(1, "remote", "yonder");
  TestClient& browser = ConnectedTo(0, "browser");
  // Both rooms must be listed before Redis stops: yonder belongs to process 1 and reaches this
  // browser through Redis, while steady is process 0's own.
  ASSERT_TRUE(StepUntil([&] { return Lists(browser, "yonder") && Lists(browser, "steady"); }));

  redis_->Stop();
  // Each lobby answers with its own rooms; the rooms keep playing.
  ASSERT_TRUE(StepUntil([&] { return !Lists(browser, "yonder"); }));
  EXPECT_TRUE(Lists(browser, "steady"));
  host.With([](NetworkService& n) {
    return n.RaiseEvent(4, 7, RaiseEventOptions{ReceiverGroup::Others, {}, EventCaching::DoNotCache});
  });
  EXPECT_TRUE(StepUntil([&] { return !guest.recorder.events.empty(); }));
  // A name cannot be claimed while the registry is away: the create is refused, not made twice.
  TestClient& lateLocal = ConnectedTo(0, "late");
  lateLocal.With([](NetworkService& n) { return n.CreateRoom("offline-made", {}); });
  EXPECT_TRUE(StepUntil([&] { return lateLocal.recorder.Saw("CreateRoomFailed"); }));
  // To the game an unreachable registry looks like a full server, not like a name already taken.
  EXPECT_EQ(lateLocal.recorder.lastFailure, ErrorCode::ServerFull);
  // No room carries this property, so the call finds nothing to join and goes on to create, which
  // is refused as well. The count of 2 is this failure plus the one from CreateRoom above.
  PropertyTable unmatched;
  unmatched.Set("mode", std::string("nothing here"));
  lateLocal.With([&](NetworkService& n) { return n.JoinOrCreateRoom(unmatched, "", {}); });
  EXPECT_TRUE(StepUntil([&] { return Count(lateLocal, "CreateRoomFailed") == 2; }));
  EXPECT_FALSE(lateLocal.net->InRoom());

  // The server returns on the same port but was killed without a chance to save. The browser sees
  // yonder again only once process 1 has published its rooms anew.
  redis_->Start();
  ASSERT_TRUE(redis_->Ready());
  EXPECT_TRUE(StepUntil([&] { return Lists(browser, "yonder"); }, 5000));
  // The same client that was refused twice can now create a room, so the failures leave nothing
  // behind that blocks it.
  lateLocal.With([](NetworkService& n) { return n.CreateRoom("online-made", {}); });
  EXPECT_TRUE(StepUntil([&] { return lateLocal.net->InRoom(); }));
}

// A managed Redis: a password read from the file the config names, never logged.
class RedisWithPassword : public RegistryFixture {
protected:
  // The file, the server option and the config hook must all be in place before the base SetUp,
  // which starts redis-server and then the three processes.
  void SetUp() override {
    // The file ends in a newline that the password itself lacks, so the login works only if
    // reading the file leaves it out.
    std::ofstream(secretFile_) << kPassword << "\n";
    redisOptions_ = {"--requirepass", kPassword};
    configure_ = [this](server::ServerConfig& config) { config.registryPasswordFile = secretFile_.string(); };
    RegistryFixture::SetUp();
  }
  // The servers go first, so the file outlives every process that was told its path.
  void TearDown() override {
    RegistryFixture::TearDown();
    std::filesystem::remove(secretFile_);
  }
  static constexpr const char* kPassword = "correct-horse-battery";
  std::filesystem::path secretFile_ =
      std::filesystem::temp_directory_path() / ("brimhold-secret-" + std::to_string(::getpid()));
};

TEST_F(RedisWithPassword, SharesTheLobbyAndNeverLogsThePassword) {
  ContextScope serverScope(*Process(0).DrivenContext());  // what the server logs as it steps
  LogCapture log;
  CreatedOn(0, "host", "locked");
  TestClient& far = ConnectedTo(2, "far");
  EXPECT_TRUE(StepUntil([&] { return Lists(far, "locked"); }));
  // This shows that the capture does receive the registry's messages; without it the search below
  // could pass on an empty log.
  EXPECT_TRUE(log.Contains("sharing the lobby"));
  for (const LogEntry& entry : log.Entries())
    EXPECT_EQ(entry.message.find(kPassword), std::string::npos) << entry.message;

  // Links opened by hand try both passwords on the same node, so the refusal of the first can be
  // put down to the password and not to the server.
  std::string why;
  const server::RedisNode node{"127.0.0.1", redis_->Port(), false};
  EXPECT_FALSE(server::RedisLink::Open(node, {"wrong"}, 0, why));
  EXPECT_NE(why.find("refused the password"), std::string::npos) << why;
  EXPECT_TRUE(server::RedisLink::Open(node, {kPassword}, 0, why)) << why;
}

// A managed Redis over TLS (rediss://): a certificate made for 127.0.0.1, trusted through the
// config's CA file; the plain port stays for the readiness check only.
class RedisOverTls : public RegistryFixture {
protected:
  // The certificate has to exist before the base SetUp, because redis-server loads it as it
  // starts.
  void SetUp() override {
    std::filesystem::create_directories(folder_);
    if (!MakeCertificate()) GTEST_SKIP() << "openssl could not make a test certificate";
    // This port is separate from the one RedisProcess picks for itself, whose PING is sent
    // unencrypted.
    tlsPort_ = RedisProcess::FreePort();
    // The certificate is self-signed, so the same file also serves as the CA file. Clients are not
    // asked for a certificate of their own.
    redisOptions_ = {"--tls-port",         std::to_string(tlsPort_),
                     "--tls-cert-file",    Cert(),
                     "--tls-key-file",     Key(),
                     "--tls-ca-cert-file", Cert(),
                     "--tls-auth-clients", "no"};
    configure_ = [this](server::ServerConfig& config) {
      config.registry = "rediss://127.0.0.1:" + std::to_string(tlsPort_);
      config.registryCaFile = Cert();
    };
    RegistryFixture::SetUp();
  }
  void TearDown() override {
    RegistryFixture::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string Cert() const { return (folder_ / "cert.pem").string(); }
  std::string Key() const { return (folder_ / "key.pem").string(); }
  bool MakeCertificate() const {
    // The key is written without a passphrase so that redis-server can load it unattended. The
    // address goes in as an IP subject alternative name, the field that is matched when a client
    // connects to an address. If openssl is not on the PATH, the child exits with 127 and the
    // tests are skipped.
    const pid_t child = ::fork();
    if (child == 0) {
      const std::string cert = Cert(), key = Key();
      std::freopen("/dev/null", "w", stderr);  // its progress dots
      ::execlp("openssl", "openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
               "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key.c_str(), "-out", cert.c_str(),
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    // A failed fork gives -1 and stops at the first test, so waitpid is not called with it.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("brimhold-tls-" + std::to_string(::getpid()));
  std::uint16_t tlsPort_ = 0;
};

TEST_F(RedisOverTls, SharesTheLobbyOnlyWithACertificateForTheHost) {
  CreatedOn(0, "host", "sealed");
  TestClient& far = ConnectedTo(1, "far");
  EXPECT_TRUE(StepUntil([&] { return Lists(far, "sealed"); }));

  // Three links to the same port differ in one thing at a time: the right CA and host, then no CA
  // file, then a host name the certificate does not carry.
  std::string why;
  EXPECT_TRUE(server::RedisLink::Open({"127.0.0.1", tlsPort_, true}, {{}, Cert()}, 0, why)) << why;
  // Not trusted by the system's store; and a certificate for another host.
  EXPECT_FALSE(server::RedisLink::Open({"127.0.0.1", tlsPort_, true}, {}, 0, why));
  EXPECT_NE(why.find("TLS"), std::string::npos) << why;
  EXPECT_FALSE(server::RedisLink::Open({"localhost", tlsPort_, true}, {{}, Cert()}, 0, why));
  EXPECT_NE(why.find("TLS"), std::string::npos) << why;
}

// What anyone who reaches Redis may write there: a listing far past its cap is left out
// before it is parsed, and the other processes' rooms are still listed.
TEST_F(RedisFaults, AListingPastItsSizeCapIsLeftOut) {
  ContextScope serverScope(*Process(0).DrivenContext());
  LogCapture log;
  std::string why;
  auto link = server::RedisLink::Open({"127.0.0.1", redis_->Port(), false}, {}, 0, why);
  ASSERT_TRUE(link) << why;
  // The scope must equal the one the servers build, or they would never read the planted entry.
  // Each part is preceded by its length: brimhold-test has 13 characters and test has 4, so a
  // version such as test:room:x would become 11:test:room:x and cannot be mistaken for another
  // pair. In a cluster, the braces make Redis hash only the text between them, which puts all keys
  // of one scope in the same slot.
  const std::string scope = "{13:brimhold-test:4:test}";
  const std::string huge(server::RedisRegistry::kMaxListBytes * 4, 'x');
  // The address joins the set of servers and gets a listing of its own, so readers come across it
  // as they would a real process.
  ASSERT_TRUE(
      link->Run({{"SADD", "brimhold:" + scope + ":servers", "10.9.9.9:1"},
                 {"HSET", "brimhold:" + scope + ":lists:10.9.9.9:1", "stamp", "s", "rooms", huge, "players", ""}},
                why))
      << why;
  CreatedOn(1, "remote", "honest");
  TestClient& browser = ConnectedTo(0, "browser");
  EXPECT_TRUE(StepUntil([&] { return Lists(browser, "honest"); }));
  EXPECT_TRUE(StepUntil([&] { return log.Contains("past its size cap"); }));
  // The planted process adds no room, and the honest one from process 1 is still there.
  EXPECT_EQ(browser.net->RoomList().size(), 1u);

  // The set of processes expires on its own too: two expiries after the last renewal.
  const auto ttl = link->Run({{"PTTL", "brimhold:" + scope + ":servers"}}, why);
  ASSERT_TRUE(ttl) << why;
  // PTTL answers -1 for a key without an expiry and -2 for a missing key, so a positive value
  // shows that an expiry is set. The SADD above sets none, so it comes from the servers, and it
  // may be at most 2 * 1500 = 3000 ms.
  EXPECT_GT(ttl->front().integer, 0);
  EXPECT_LE(ttl->front().integer, 2 * kExpiryMs);
}

// The registry's calls run on its own thread: a poll never waits for one.
TEST(RegistryWorker, PollNeverWaitsForAJob) {
  server::RegistryWorker worker;
  std::promise<void> release;
  // A shared_future can be copied into the job's capture; a plain future can only be moved.
  std::shared_future<void> released = release.get_future().share();
  bool answered = false;
  // The job stands for a slow registry call: it blocks until release is set. It only returns the
  // Answer, and answered changes when that Answer is run.
  worker.Post(
      [released, &answered] {
        released.wait();
        return server::RegistryWorker::Answer([&answered] { answered = true; });
      },
      {});
  // If Poll waited for the job, the test would hang here, because release is set only further
  // down.
  worker.Poll();
  EXPECT_FALSE(answered);
  release.set_value();
  // The job ends at some moment after the release, so polling goes on for a bounded 5000 rounds of
  // at least a millisecond each.
  for (int i = 0; i < 5000 && !answered; ++i) {
    worker.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(answered);

  bool fellBack = false;
  // A job that throws has no Answer to give, so the second callable runs in its place. The return
  // type is spelled out because a lambda that only throws would otherwise be deduced to return
  // void.
  worker.Post([]() -> server::RegistryWorker::Answer { throw std::runtime_error("lost"); },
              [&fellBack] { fellBack = true; });
  for (int i = 0; i < 5000 && !fellBack; ++i) {
    worker.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(fellBack);
}

}  // namespace
}  // namespace brimhold::testing
