#pragma once

#include "rules/catalogue_lookups.h"

namespace brimhold {

// The save handler installs its purchase query in its client context. Until
// then (and without a profile) every weapon counts as owned, and an attachment
// or ammunition type only when the inventory calls it a default item.
void InstallBoughtItemQuery(BoughtItemQuery query);
bool BoughtItem(PurchaseType type, int id);
// BoughtItem of the current context as a query, for the catalogue's unlock
// checks.
BoughtItemQuery CurrentBoughtItemQuery();

// The current context's translation table as a lookup: a key the table does not
// translate (it reads as itself) gives nothing.
TranslationLookup CurrentTranslationLookup();

}  // namespace brimhold
