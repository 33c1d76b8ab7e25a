/*
 * Answers ownership and translation questions for the current client context. An installed
 * purchase query takes precedence, and a fallback rule decides while there is none. The lambdas
 * returned here capture nothing, so they look up the context at each call, not when they are made.
 */
#include "weapons/catalogue_queries.h"

#include <utility>

#include "match/weapon_catalogue.h"
#include "platform/context/client_context.h"
#include "util/translation_hook.h"

namespace brimhold {
namespace {

struct PurchaseQueryState {
  BoughtItemQuery query;
};

bool OwnedWithoutProfile(PurchaseType type, int id) {
  switch (type) {
    case PurchaseType::Weapon:
      return true;
    case PurchaseType::Attachment:
      return IWeaponCatalogue::Current().IsDefaultAttachment(id);
    case PurchaseType::Ammo:
      return IWeaponCatalogue::Current().IsDefaultAmmo(id);
  }
  // Reached only by a value outside the enum, which counts as not owned.
  return false;
}

}  // namespace

void InstallBoughtItemQuery(BoughtItemQuery query) {
  ClientContext::Current().Get<PurchaseQueryState>().query = std::move(query);
}

bool BoughtItem(PurchaseType type, int id) {
  const BoughtItemQuery& query = ClientContext::Current().Get<PurchaseQueryState>().query;
  return query ? query(type, id) : OwnedWithoutProfile(type, id);
}

BoughtItemQuery CurrentBoughtItemQuery() {
  return [](PurchaseType type, int id) { return BoughtItem(type, id); };
}

TranslationLookup CurrentTranslationLookup() {
  return [](std::string_view key) -> std::optional<std::string> {
    std::string text = utility::Translate(key);
    // A text that is identical to its key also counts as untranslated.
    if (text == key) return std::nullopt;
    return text;
  };
}

}  // namespace brimhold
