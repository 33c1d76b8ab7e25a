/*
 * Carries chat lines between the players of a room and keeps the latest ones for display. Sending
 * cleans the input and raises a network event; arriving events pass through OnEvent and Receive to
 * AddLine, which applies the time limit, logs the line, plays the click and stores it. The limit
 * is checked before sending and again on arrival, both times against the times AddLine records.
 */
#include "voting/room_chat.h"

#include <algorithm>
#include <cctype>

#include "localisation/language_helper.h"
#include "match/event_handler.h"
#include "match/network_event.h"
#include "match/scene_instance.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/clock.h"
#include "platform/log/log.h"
#include "platform/net/net_connection.h"
#include "platform/net/net_messaging.h"
#include "platform/net/net_room.h"
#include "rules/event_codes.h"
#include "util/text_sanitiser.h"

namespace brimhold {
namespace {

double Now() { return Time::Current().time(); }

std::string WithoutSpaces(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (c != ' ') kept += c;
  return kept;
}

struct PendingLine {
  std::string text;
};

}  // namespace

RoomChat* RoomChat::Instance() { return SceneInstance<RoomChat>::Get(); }

std::string& RoomChat::SayOnJoin() { return ClientContext::Current().Get<PendingLine>().text; }

// Spaces and case are dropped only for the test, so "<S I Z E = 40>" folds to "<size=40>" and is
// refused; an accepted text is sanitised from its original form.
std::string ReceivedChatText(const std::string& text) {
  std::string folded = WithoutSpaces(text);
  // The unsigned char matters: std::tolower is undefined for most negative values, which a plain
  // char can hold.
  std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return std::tolower(c); });
  return folded.find("size=") != std::string::npos ? "[invalid]" : SanitizeText(text);
}

std::string ChatSenderName(const RoomMember* sender, std::int32_t actor) {
  if (!sender) return LanguageHelper::GetTranslation("anon");
  if (sender->NickName.empty()) return "Player [" + std::to_string(actor) + "]";
  return SanitizeText(sender->NickName);
}

std::string ChatName(const RoomMember* sender, std::int32_t actor) {
  if (!sender) return ChatSenderName(sender, actor);
  return "<color=orange>" + ChatSenderName(sender, actor) + "</color>";
}

void RoomChat::Awake() { SceneInstance<RoomChat>::Set(this); }

void RoomChat::OnEnable() {
  events_ = NetMessaging::Current().AddEventCallback(
      [this](std::uint8_t code, const Value& payload, std::int32_t sender) { OnEvent(code, payload, sender); });
  phaseListener_ = EventHandler::OnPhaseUpdate().Add([this](RoundState phase) { ClearMessageCache(phase); });
}

void RoomChat::OnDisable() {
  events_.Reset();
  phaseListener_.Reset();
}

void RoomChat::Start() {
  joinTime_ = Now();
  lastTimes_.clear();
  HideChat();
  messages_.clear();
}

void RoomChat::Update() {
  std::string& pending = SayOnJoin();
  if (pending.empty() || !NetRoom::Current().InRoom()) return;
  // Emptying the pending line as it is taken makes it go out once; until the client is in a room
  // it stays pending.
  input = std::exchange(pending, std::string());
  SendMessage();
}

void RoomChat::HideChat() {
  open = false;
  input.clear();
}

void RoomChat::SendMessage() {
  if (!CanSendMessage(NetRoom::Current().LocalActorNumber())) {
    // The notice has no sender, so it is neither limited nor timed, and the input stays for
    // another try.
    AddLine(WaitNotice, std::nullopt, WaitNotice);
    return;
  }
  if (WithoutSpaces(input).empty()) return;
  const std::string text = CleanText(input);
  SendNetworkEvent(
      EventCodes::Chat, text, {ReceiverGroup::All, {}, EventCaching::AddToRoomCache},
      [this](std::uint8_t code, const Value& payload, std::int32_t sender) { OnEvent(code, payload, sender); });
  HideChat();
}

void RoomChat::OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender) {
  if (code != EventCodes::Chat) return;
  if (const std::string* text = payload.As<std::string>()) Receive(*text, sender);
}

void RoomChat::Receive(const std::string& text, std::int32_t sender) {
  const RoomMember* member = NetRoom::Current().FindPlayer(sender);
  const std::string shown = ReceivedChatText(text);
  // The log has the words, not the colour markup around the name.
  AddLine("[" + ChatName(member, sender) + "]: " + shown, sender,
          "[" + EscapeForLog(ChatSenderName(member, sender)) + "]: " + EscapeForLog(shown));
}

void RoomChat::AddLine(std::string line, std::optional<std::int32_t> sender, const std::string& logged) {
  if (sender) {
    if (!CanSendMessage(*sender)) return;
    // Only accepted lines set the time. With a 1.5 s timer, lines at 10, 11 and 12 s show the
    // first and the third, since the dropped one does not extend the wait.
    lastTimes_[*sender] = Now();
  }
  LogInfo("Chat " + logged);
  AudioOutput::Current().Play({clickSound});
  messages_.push_back(std::move(line));
  while (messages_.size() > static_cast<std::size_t>(std::max(0, MaxMessages))) messages_.pop_front();
}

std::string RoomChat::ChatText(std::size_t lastLines) const {
  std::string text;
  // Comparing before subtracting keeps the unsigned result from wrapping when more lines are asked
  // for than are kept; 10 kept and 3 asked start at index 7.
  const std::size_t first = messages_.size() > lastLines ? messages_.size() - lastLines : 0;
  for (std::size_t i = first; i < messages_.size(); ++i) text += messages_[i] + "\n";
  return text;
}

bool RoomChat::CanSendMessage(std::int32_t actor) const {
  // Cached lines of one player can arrive together after joining, so the limit is off for the
  // first chatTimer seconds after Start.
  if (Now() - joinTime_ < chatTimer) return true;
  const auto last = lastTimes_.find(actor);
  return last == lastTimes_.end() || Now() - last->second > chatTimer;
}

void RoomChat::ClearMessageCache(RoundState phase) {
  if (phase != RoundState::Playing || !NetRoom::Current().IsMasterClient() || NetConnection::Current().OfflineMode())
    return;
  // Raised only for its effect on the cache: the empty payload is no string, so OnEvent would add
  // no line for it.
  NetMessaging::Current().RaiseEvent(EventCodes::Chat, Value(),
                                     {ReceiverGroup::All, {}, EventCaching::RemoveFromRoomCache});
}

}  // namespace brimhold
