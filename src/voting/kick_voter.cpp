#include "voting/kick_voter.h"

#include "match/property_keys.h"
#include "match/room_extensions.h"
#include "match/scene_instance.h"
#include "platform/net/network_service.h"

namespace brimhold {
namespace {

const std::string& CooldownProperty() {
  static const std::string key = std::to_string(KickVoter::instanceID) + std::string(PropertyKeys::VoteEndSuffix);
  return key;
}

}  // namespace

KickVoter* KickVoter::Instance() { return SceneInstance<KickVoter>::Get(); }

void KickVoter::Awake() {
  SceneInstance<KickVoter>::Set(this);
  IKickRecord::InstallCurrent(this);
}

// Room properties are the master client's to write; every client reads the stamp.
void KickVoter::MarkCooldownTime() {
  if (!NetworkService::Instance().IsMasterClient()) return;
  RoomExtensions::SetProperty(CooldownProperty(), NetworkService::Instance().ServerTimestamp());
}

std::optional<std::int32_t> KickVoter::CooldownMark() {
  const Value stamp = RoomExtensions::GetProperty(CooldownProperty(), Value());
  const std::int32_t* ms = stamp.As<std::int32_t>();
  return ms ? std::optional<std::int32_t>(*ms) : std::nullopt;
}

}  // namespace brimhold
