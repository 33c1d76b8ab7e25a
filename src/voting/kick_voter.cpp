#include "voting/kick_voter.h"

#include "match/scene_instance.h"
#include "platform/engine/clock.h"

namespace brimhold {

KickVoter* KickVoter::Instance() { return SceneInstance<KickVoter>::Get(); }

void KickVoter::Awake() {
  SceneInstance<KickVoter>::Set(this);
  IKickRecord::InstallCurrent(this);
}

void KickVoter::MarkCooldownTime() { cooldownMark_ = Time::Current().time(); }

}  // namespace brimhold
