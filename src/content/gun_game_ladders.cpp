/*
 * Keeps the ladders in a holder type private to this file, fetched from the current client context
 * on every call.
 */
#include "content/gun_game_ladders.h"

#include "platform/context/client_context.h"

namespace brimhold {
namespace {

struct InstalledLadders {
  std::vector<GunGameLadderData> ladders;
};

}  // namespace

const std::vector<GunGameLadderData>& InstalledGunGameLadders() {
  return ClientContext::Current().Get<InstalledLadders>().ladders;
}

void InstallGunGameLadders(std::vector<GunGameLadderData> ladders) {
  // Replaces the whole list, so references to single ladders taken earlier no longer hold.
  ClientContext::Current().Get<InstalledLadders>().ladders = std::move(ladders);
}

}  // namespace brimhold
