/*
 * Sends kill lines to the room and turns the ones that arrive into the HUD's kill feed. A line
 * goes out through BroadcastKillFeedItem and comes in through OnEvent, which checks its form and
 * sender before AddItem resolves the two actors, picks their colours and stores it. Refresh then
 * rebuilds the whole feed text from the stored items. Separately, a repeating call writes the
 * local player's score to the HUD every second.
 */
#include "hud/kill_feed_manager.h"

#include <optional>

#include "hud/fp_canvas.h"
#include "match/network_event.h"
#include "match/player_extensions.h"
#include "match/property_keys.h"
#include "match/scene_instance.h"
#include "match/team_helper.h"
#include "platform/encoding/safe_text.h"
#include "platform/log/log.h"
#include "platform/net/net_connection.h"
#include "platform/net/net_messaging.h"
#include "platform/net/net_room.h"
#include "rules/event_codes.h"
#include "rules/event_payloads.h"
#include "util/color_converter.h"
#include "util/color_keys.h"
#include "util/log_utils.h"
#include "util/translation_hook.h"

namespace brimhold {
namespace {

struct FeedPlayer {
  std::string name;
  const RoomMember* member = nullptr;
  bool none = true;
};

// The default FeedPlayer stands for nobody and has an empty name. An actor who is not found in the
// room is still somebody: the name becomes the translated "anon", member stays null and none is
// false.
FeedPlayer Resolve(int actor) {
  if (actor == KillFeedManager::NoKillerID) return {};
  const RoomMember* member = NetRoom::Current().FindPlayer(actor);
  return {member ? member->NickName : utility::Translate("anon"), member, false};
}

// Cut at a character boundary so that a long text never ends in half a character.
std::string Bounded(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[end] is the first byte to be dropped; while it is a UTF-8 continuation byte the cut moves
  // back. For "abcé" and a limit of 4, byte 4 is the second half of é, so end becomes 3 and "abc"
  // is left.
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

KillFeedManager* KillFeedManager::Instance() { return SceneInstance<KillFeedManager>::Get(); }

void KillFeedManager::Awake() {
  SceneInstance<KillFeedManager>::Set(this);
  options_.Receivers = ReceiverGroup::All;
  enemyColor = ColorConverter::ColorToHex(ColorKeys::Enemy);
  friendlyColor = ColorConverter::ColorToHex(ColorKeys::Friendly);
  neutralColor = ColorConverter::ColorToHex(Color32{255, 255, 255, 255});
  RegisterInvokable(UpdateScoreMethod, [this] { UpdateScoreLabel(); });
}

void KillFeedManager::OnEnable() {
  events_ = NetMessaging::Current().AddEventCallback(
      [this](std::uint8_t code, const Value& payload, std::int32_t sender) { OnEvent(code, payload, sender); });
}

void KillFeedManager::Start() { InvokeRepeating(UpdateScoreMethod, 1, 1); }

void KillFeedManager::OnDisable() { events_.Reset(); }

void KillFeedManager::BroadcastKillFeedItem(int killer, const std::string& method, int victim) {
  // Adds nothing to the feed directly: the line gets there through OnEvent, so the sender's own
  // lines pass the same checks as everyone else's.
  const KillFeedEvent line{killer, method, victim};
  SendNetworkEvent(EventCodes::KillFeedMessage, Value(RecordValues(line)), options_,
                   [this](std::uint8_t code, const Value& data, std::int32_t sender) { OnEvent(code, data, sender); });
}

void KillFeedManager::OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender) {
  if (code != EventCodes::KillFeedMessage) return;
  const std::optional<KillFeedEvent> line = ExpectRecordPayload<KillFeedEvent>(code, payload, sender);
  if (!line) return;
  // Only the acting player speaks for itself; the master client may speak for anyone.
  const NetRoom& room = NetRoom::Current();
  if (line->killer != sender && sender != room.MasterClientActor()) {
    LogWarning("Kill feed line from " + std::to_string(sender) + " for player " + std::to_string(line->killer) +
               " ignored: only that player or the master client may send it.");
    return;
  }
  // The method is cut on receipt, so the limit, counted in bytes, holds whatever length was sent.
  AddItem(line->killer, Bounded(line->method, MaxMethodLength), line->victim);
}

void KillFeedManager::AddItem(int killer, const std::string& weapon, int victim) {
  const FeedPlayer k = Resolve(killer), v = Resolve(victim);
  const NetRoom& room = NetRoom::Current();
  const NetConnection& connection = NetConnection::Current();
  // Without the NoKillerID test, a line with nobody on both sides would count as a suicide.
  const bool suicide = killer != NoKillerID && killer == victim;
  const bool localVictim = victim != NoKillerID && victim == room.LocalActorNumber();
  // A local death by any other cause sets an empty message, which clears the one an earlier
  // suicide left.
  if (localVictim)
    if (FPCanvas* hud = FPCanvas::Instance())
      hud->SetDeathMessage(suicide ? "[" + utility::Translate("Suicide") + "] " + PlayerText(connection.NickName())
                                   : std::string());
  auto colour = [&](const FeedPlayer& p) -> const std::string& {
    if (p.none || !p.member) return neutralColor;  // nobody, or somebody who has left
    return TeamHelper::CanDamage(*p.member, false) ? enemyColor : friendlyColor;
  };
  KillFeedItem item{k.name, v.name, weapon, localVictim, colour(k), colour(v), !k.none && !v.none};
  // Killer and victim are the same, so the name is shown once: Bob's suicide reads Bob [Death].
  // The brackets stay because both sides resolved to somebody.
  if (suicide) {
    item.victimName.clear();
    item.killMethod = "Death";
  }
  killFeed_.push_back(std::move(item));
  Refresh();
}

void KillFeedManager::Refresh() {
  // AddItem stores one item per call, so removing the oldest one is enough to stay within
  // MaxNotify.
  if (killFeed_.size() > MaxNotify) killFeed_.erase(killFeed_.begin());
  text_.clear();
  for (const KillFeedItem& item : killFeed_) text_ += FeedLine(item);
  if (FPCanvas* hud = FPCanvas::Instance()) hud->SetKillFeedText(text_);
}

void KillFeedManager::UpdateScoreLabel() {
  const int score = PlayerExtensions::GetIntegerProperty(NetRoom::Current().LocalPlayer(), PropertyKeys::ScoreKey);
  if (FPCanvas* hud = FPCanvas::Instance()) hud->SetScoreText("$" + std::to_string(score));
}

}  // namespace brimhold
