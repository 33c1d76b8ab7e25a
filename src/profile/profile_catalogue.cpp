/*
 * Keeps one catalogue pointer per client context and hands out an empty catalogue while none is
 * installed, so callers of Current need no null check.
 */
#include "profile/profile_catalogue.h"

#include "platform/context/client_context.h"

namespace brimhold {
namespace {

class EmptyCatalogue final : public IProfileCatalogue {
public:
  std::optional<int> WeaponCost(int) override { return std::nullopt; }
  bool IsDefaultWeapon(int) override { return false; }
  bool IsDefaultAttachment(int) override { return false; }
  bool IsDefaultAmmo(int) override { return false; }
};

struct InstalledCatalogue {
  EmptyCatalogue empty;
  IProfileCatalogue* installed = nullptr;
};

}  // namespace

IProfileCatalogue& IProfileCatalogue::Current() {
  InstalledCatalogue& state = ClientContext::Current().Get<InstalledCatalogue>();
  return state.installed ? *state.installed : state.empty;
}

// The installed object must stay alive while it is installed; pass null before destroying it, or
// Current returns a dangling reference.
void IProfileCatalogue::InstallCurrent(IProfileCatalogue* catalogue) {
  ClientContext::Current().Get<InstalledCatalogue>().installed = catalogue;
}

}  // namespace brimhold
