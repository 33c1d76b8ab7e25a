#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "match/round_state.h"
#include "platform/engine/component.h"
#include "platform/engine/registration.h"
#include "platform/net/net_callbacks.h"

namespace brimhold {

// The room's chat: each line goes to every player and into the room's event cache, so a
// player who joins later reads the lines of the current round; the master client clears
// the cache when a round begins. Lines are sanitised on arrival, and a player's lines
// that follow each other within chatTimer seconds are dropped (the sender sees a notice).
class RoomChat : public Component {
public:
  static RoomChat* Instance();
  // A line this client says once, as soon as its chat is up (from the command line).
  static std::string& SayOnJoin();

  static constexpr const char* WaitNotice = "Please wait before sending another message.";
  float chatTimer = 1.5f;
  int MaxMessages = 10;
  std::string clickSound = "chat-click";  // played once for every shown line
  std::string input;                      // the input line
  bool open = false;

  void SendMessage();
  void ToggleChat() { open ? HideChat() : ShowChat(); }
  void ShowChat() { open = true; }
  void HideChat();

  const std::deque<std::string>& Messages() const { return messages_; }
  // The last `lastLines` kept lines (all by default), each followed by a line break: the chat
  // window's text.
  std::string ChatText(std::size_t lastLines = SIZE_MAX) const;
  bool CanSendMessage(std::int32_t actor) const;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

private:
  void OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender);
  void Receive(const std::string& text, std::int32_t sender);
  void AddLine(std::string line, std::optional<std::int32_t> sender, const std::string& logged);
  void ClearMessageCache(RoundState phase);

  std::deque<std::string> messages_;
  std::map<std::int32_t, double> lastTimes_;  // by actor number: the server names the sender
  double joinTime_ = 0;
  Registration events_;
  Registration phaseListener_;
};

// What a received chat text shows: "[invalid]" when it holds a size tag, otherwise the
// sanitised text.
std::string ReceivedChatText(const std::string& text);
// The name a chat line shows for its sender (none: the sender has left), as markup, and
// its words alone.
std::string ChatName(const RoomMember* sender, std::int32_t actor);
std::string ChatSenderName(const RoomMember* sender, std::int32_t actor);

}  // namespace brimhold
