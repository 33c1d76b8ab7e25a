/*
 * Keeps one HUD per client context as a component handle and casts it to the interface on each
 * read.
 */
#include "match/hud_feedback.h"

#include "platform/context/client_context.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace brimhold {
namespace {

struct InstalledHud {
  Handle<Component> hud;
};

}  // namespace

IHudFeedback* IHudFeedback::Current() {
  return dynamic_cast<IHudFeedback*>(ClientContext::Current().Get<InstalledHud>().hud.Get());
}

void IHudFeedback::InstallCurrent(Component* hud) {
  // Null, or a component without the interface, also clears the HUD installed before.
  ClientContext::Current().Get<InstalledHud>().hud = dynamic_cast<IHudFeedback*>(hud) ? hud : nullptr;
}

}  // namespace brimhold
