#include "equipment/inventory_manager.h"

#include <optional>
#include <utility>

#include "platform/context/client_context.h"

namespace brimhold {
namespace {

struct InventoryState {
  std::optional<InventoryCatalogue> catalogue;
};

InventoryState& State() { return ClientContext::Current().Get<InventoryState>(); }

}  // namespace

void InventoryManager::Create(InventoryCatalogue catalogue) {
  State().catalogue = std::move(catalogue);
}

bool InventoryManager::Loaded() { return State().catalogue.has_value(); }

const InventoryCatalogue& InventoryManager::Catalogue() {
  static const InventoryCatalogue empty;
  const InventoryState& state = State();
  return state.catalogue ? *state.catalogue : empty;
}

}  // namespace brimhold
