#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/net/net_callbacks.h"

namespace brimhold {

// Follows the connection of one run of the game: says at once where it is connecting, says
// in plain words why the connection failed, connects again after a pause that doubles each
// time when another try can help (unreachable, full, gone away), and gives up after
// MaxTries failures in a row, when another try at an unreachable server would end more
// than GiveUpAfter seconds after the first, or at once when a retry cannot help (refused
// hello, kicked, bad data).
// Joining a room counts as playing and starts the count again.
class ConnectionWatch : public NetCallbacks {
public:
  static constexpr int MaxTries = 5;
  static constexpr double FirstPause = 1;    // seconds
  static constexpr double GiveUpAfter = 30;  // seconds from the first try of a run

  struct Hooks {
    std::function<double()> now;                  // seconds
    std::function<void(const std::string&)> say;  // one line for the person running the game
    std::function<void()> reconnect;              // connect again and go back to the main menu
    std::function<void()> disconnect;             // hang up now (a full server)
  };
  explicit ConnectionWatch(Hooks hooks) : hooks_(std::move(hooks)) {}

  // A connection to the address (host:port) has started.
  void Trying(std::string address);
  // The run is ending on purpose: what follows is no failure.
  void Stopping() { stopping_ = true; }
  // Connects again once the pause has passed.
  void Poll();
  // After giving up: a new run of tries, at once.
  void Retry();

  // The last thing said, while the game is not yet (or no longer) in a room.
  const std::string& Status() const { return status_; }
  bool GaveUp() const { return gaveUp_; }
  bool Played() const { return played_; }

  void OnDisconnected(DisconnectCause cause) override;
  void OnJoinedRoom() override;
  void OnCreateRoomFailed(ErrorCode code, const std::string& message) override;
  void OnJoinRoomFailed(ErrorCode code, const std::string& message) override;

private:
  void Failed(const std::string& what, bool retry, bool unreachable = false);
  void Say(std::string line);

  Hooks hooks_;
  int failures_ = 0;
  std::optional<double> retryAt_;
  std::optional<double> firstTryAt_;
  std::string address_;
  std::string status_;
  bool stopping_ = false;
  bool gaveUp_ = false;
  bool played_ = false;
};

// Why the connection ended, in words; whether connecting again may help.
struct DisconnectExplanation {
  std::string what;
  bool retry = false;
};
DisconnectExplanation ExplainDisconnect(DisconnectCause cause);

}  // namespace brimhold
