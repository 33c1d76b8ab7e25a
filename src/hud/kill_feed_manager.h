#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hud/kill_feed_item.h"
#include "platform/engine/component.h"
#include "platform/engine/registration.h"
#include "platform/net/room_types.h"
#include "platform/net/value.h"

namespace brimhold {

// The kill feed: the last lines of deaths, flag events and kick votes, names coloured by
// their relation to the local player, and its network line (event 53) for lines every
// client shows. Also keeps the score read-out at "$" + the local player's "Score".
class KillFeedManager : public Component {
public:
  static constexpr int NoKillerID = 777;
  static constexpr std::size_t MaxNotify = 5;
  // Longest method text taken from the network, in bytes.
  static constexpr std::size_t MaxMethodLength = 64;
  static constexpr const char* UpdateScoreMethod = "UpdateScoreLabel";

  static KillFeedManager* Instance();

  // To every client (the sender too); offline, straight to this client's handler.
  void BroadcastKillFeedItem(int killer, const std::string& method, int victim);
  // One line on this client only.
  void AddItem(int killer, const std::string& weapon, int victim);

  const std::vector<KillFeedItem>& items() const { return killFeed_; }
  const std::string& text() const { return text_; }
  std::string enemyColor, friendlyColor, neutralColor;

protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

private:
  void OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender);
  void Refresh();
  void UpdateScoreLabel();

  std::vector<KillFeedItem> killFeed_;
  std::string text_;
  RaiseEventOptions options_;
  Registration events_;
};

}  // namespace brimhold
