#pragma once

// Match clients against a real server, each with a voter of its own beside the scene's
// votes: what the framework does across clients, on driven clocks.

#include <map>
#include <string>
#include <vector>

#include "../match/match_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/log/log.h"
#include "rules/event_codes.h"
#include "voting/voter.h"

namespace brimhold::testing {

class VotingFixture : public MatchFixture {
protected:
  static constexpr std::uint8_t kTestVoter = 9;
  static constexpr float kVoteTime = 3;

  // A voter on "Color" (red, blue, green) in the client's scene.
  void AddTestVoter(TestClient& c, int startLimit = 0) {
    voters_[&c] = c.With([&](NetworkService&) {
      Voter* voter = GameObject::Create("TestVoter")->AddComponent<Voter>();
      voter->instanceID = kTestVoter;
      voter->VoteTime = kVoteTime;
      voter->MaxStartVoteLimit = startLimit;
      voter->RegisterProperty({"Color", {Value("red"), Value("blue"), Value("green")}, {}});
      return Handle<Voter>(voter);
    });
  }
  Voter& V(TestClient& c) { return *voters_.at(&c); }
  template <class F> auto On(TestClient& c, F f) {
    return c.With([&](NetworkService&) { return f(V(c)); });
  }
  bool StartColorVote(TestClient& c) {
    return On(c, [](Voter& v) { return v.StartVote({{"Color", Value()}}); });
  }
  bool Cast(TestClient& c, const char* color) {
    return On(c, [&](Voter& v) { return v.CastVote("Color", Value(color)); });
  }
  // Records every end a client's voter announces.
  void RecordEnds(TestClient& c) {
    listeners_.push_back(On(c, [&](Voter& v) {
      return v.OnVoteEnd.Add([this, &c](const std::vector<Voter::PropertyWinner>& winners, bool findWinners) {
        ends_[&c].push_back({winners.empty() ? Value() : winners[0].Winner, findWinners});
      });
    }));
  }
  // What the client logs from now on (the log is the client's own).
  std::unique_ptr<LogCapture> CaptureLog(TestClient& c) {
    return c.With([](NetworkService&) { return std::make_unique<LogCapture>(); });
  }
  bool AllVoting(const std::vector<TestClient*>& clients, bool voting = true) {
    for (TestClient* c : clients)
      if (On(*c, [](Voter& v) { return v.IsVoting; }) != voting) return false;
    return true;
  }

  struct End {
    Value winner;
    bool findWinners = false;
  };
  std::map<TestClient*, Handle<Voter>> voters_;
  std::map<TestClient*, std::vector<End>> ends_;
  std::vector<Registration> listeners_;
};

}  // namespace brimhold::testing
