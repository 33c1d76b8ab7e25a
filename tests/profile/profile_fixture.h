#pragma once

#include <map>
#include <optional>
#include <set>

#include "platform/context/client_context.h"
#include "profile/profile_catalogue.h"

namespace brimhold::testing {

// A catalogue with two priced weapons and one default attachment and ammunition.
class TestProfileCatalogue final : public IProfileCatalogue {
public:
  std::map<int, int> weaponCosts{{1, 500}, {2, 750}};
  std::set<int> defaultAttachments{40};
  std::set<int> defaultAmmo{60};

  std::optional<int> WeaponCost(int id) override {
    const auto found = weaponCosts.find(id);
    return found == weaponCosts.end() ? std::nullopt : std::optional<int>(found->second);
  }
  bool IsDefaultWeapon(int id) override { return weaponCosts.contains(id); }
  bool IsDefaultAttachment(int id) override { return defaultAttachments.contains(id); }
  bool IsDefaultAmmo(int id) override { return defaultAmmo.contains(id); }
};

// One client context with the test catalogue installed.
struct ProfileContext {
  ClientContext context{"profile"};
  ContextScope scope{context};
  TestProfileCatalogue catalogue;
  ProfileContext() { IProfileCatalogue::InstallCurrent(&catalogue); }
  ~ProfileContext() { IProfileCatalogue::InstallCurrent(nullptr); }
};

}  // namespace brimhold::testing
