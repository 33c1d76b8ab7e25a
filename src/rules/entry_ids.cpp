/*
 * Reads an entry's id, refuses one already used in the same list, and switches the entry's path to
 * the id.
 */
#include "rules/entry_ids.h"

namespace brimhold {

void EntryIds::Read(FieldReader& entry, int& id) {
  if (!entry.Required("id", id, IdRange)) return;
  // Stores the path from before the renaming, so a duplicate message points to the first entry's
  // position.
  auto [first, added] = firstPath_.emplace(id, entry.Path());
  if (!added) {
    entry.Error("id", "duplicate id " + std::to_string(id) + " (also " + first->second + ")");
    return;
  }
  entry.SetPath(listName_ + "[id=" + std::to_string(id) + "]");
}

}  // namespace brimhold
