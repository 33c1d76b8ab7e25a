/*
 * Gives each client context its current weapon catalogue, with an empty one standing in until the
 * inventory installs its own. Callers can therefore use Current at any time, but must be ready for
 * lookups that find nothing.
 */
#include "match/weapon_catalogue.h"

#include "util/context_service.h"

namespace brimhold {
namespace {

class EmptyWeaponCatalogue : public IWeaponCatalogue {
public:
  Weapon* GetWeaponByID(int) override { return nullptr; }
  const WeaponAttachmentData* GetAttachment(int) override { return nullptr; }
  // Null here, unlike an installed catalogue, which falls back to its default ammunition.
  const AmmunitionData* GetAmmoByID(int) override { return nullptr; }
  int DefaultAmmunitionID() override { return -1; }
  bool IsDefaultAttachment(int) override { return false; }
  bool IsDefaultAmmo(int) override { return false; }
};

using WeaponCatalogueService = ContextService<IWeaponCatalogue, EmptyWeaponCatalogue>;

}  // namespace

IWeaponCatalogue& IWeaponCatalogue::Current() { return WeaponCatalogueService::Current(); }

void IWeaponCatalogue::InstallCurrent(IWeaponCatalogue* catalogue) { WeaponCatalogueService::Install(catalogue); }

}  // namespace brimhold
