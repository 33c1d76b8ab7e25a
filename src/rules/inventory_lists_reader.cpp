/*
 * Fills each inventory list from the member paired with it in InventoryListKeys, refusing empty
 * lists and repeated ids.
 */
#include "rules/inventory_lists_reader.h"

#include <set>

#include "rules/entry_ids.h"

namespace brimhold {
namespace {

void ReadIdList(FieldReader& file, const char* key, std::vector<int>& ids) {
  if (!file.Required(key, ids, IdRange)) return;
  if (ids.empty()) file.Error(key, "must not be empty");
  std::set<int> seen;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // insert reports false for an id already seen, so [4, 7, 4] gives one error, at index 2.
    if (!seen.insert(ids[i]).second)
      file.Error(std::string(key) + "[" + std::to_string(i) + "]", "id " + std::to_string(ids[i]) + " appears twice");
  }
}

}  // namespace

InventoryLists ReadInventoryLists(FieldReader& file) {
  InventoryLists lists;
  for (const InventoryListKey& member : InventoryListKeys) ReadIdList(file, member.key, lists.*member.list);
  file.Finish();
  return lists;
}

}  // namespace brimhold
