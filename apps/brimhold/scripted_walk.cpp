#include "scripted_walk.h"

#include "match/event_handler.h"
#include "net/network_player.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/input/virtual_input.h"

namespace brimhold {
namespace {

constexpr const char* ForwardAxis = "Vertical";
constexpr float QuarterTurn = 90;

}  // namespace

void ScriptedWalk::Update() {
  VirtualInput::Current().SetAxis(ForwardAxis, 1);
  walked_ += Time::Current().deltaTime();
  if (walked_ < TurnEverySeconds) return;
  walked_ = 0;
  Transform& body = transform();
  body.SetRotation(Quat::Euler(0, QuarterTurn, 0) * body.rotation());
}

void ScriptedWalk::OnDisable() { VirtualInput::Current().SetAxis(ForwardAxis, 0); }

Registration InstallScriptedWalk() {
  return EventHandler::OnPlayerSpawn().Add([](int, bool isLocal) {
    NetworkPlayer* player = NetworkPlayer::LocalPlayer();
    if (isLocal && player && !player->GetComponent<ScriptedWalk>()) player->gameObject().AddComponent<ScriptedWalk>();
  });
}

}  // namespace brimhold
