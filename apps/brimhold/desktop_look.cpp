/*
 * Applies mouse movement to the body and camera each frame, through a component added when the
 * local player spawns.
 */
#include "desktop_look.h"

#include <algorithm>

#include "match/event_handler.h"
#include "net/network_player.h"
#include "platform/engine/game_object.h"
#include "platform/input/virtual_input.h"

namespace brimhold {

void DesktopLook::Update() {
  const VirtualInput& input = VirtualInput::Current();
  const float yaw = input.GetAxis("Mouse X") * DegreesPerUnit;
  const float pitch = input.GetAxis("Mouse Y") * DegreesPerUnit;
  if (yaw != 0) transform().SetRotation(Quat::Euler(0, yaw, 0) * transform().rotation());
  // The pitch is kept as a total so it can be limited: at 80 degrees, five units down would give
  // 90 and stops at 85.
  pitch_ = std::clamp(pitch_ - pitch, -MaxPitch, MaxPitch);
  if (GameObject* holder = GameObject::Find("CameraHolder"))
    holder->transform().localRotation = Quat::Euler(pitch_, 0, 0);
}

Registration InstallDesktopLook() {
  return EventHandler::OnPlayerSpawn().Add([](int, bool isLocal) {
    NetworkPlayer* player = NetworkPlayer::LocalPlayer();
    // A second component would turn the player twice.
    if (isLocal && player && !player->GetComponent<DesktopLook>()) player->gameObject().AddComponent<DesktopLook>();
  });
}

}  // namespace brimhold
