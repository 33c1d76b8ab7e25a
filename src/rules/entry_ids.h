#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "rules/field_reader.h"

namespace brimhold {

// Entry ids, and the prices of what the shop sells.
inline constexpr ValueRange<int> IdRange = Between(0, 99999);
inline constexpr ValueRange<int> CostRange = Between(0, 100000000);

// Reads an entry's "id" and renames the entry after it; a repeated id is reported.
class EntryIds {
public:
  explicit EntryIds(std::string listName) : listName_(std::move(listName)) {}

  void Read(FieldReader& entry, int& id);

private:
  std::string listName_;
  std::map<int, std::string> firstPath_;
};

// Reads every entry of the list `listName` with `read`, which fills one item (reading its id
// through the EntryIds). Only entries that read without a problem are kept.
template <class Item> std::vector<Item> ReadEntries(FieldReader& file, const std::string& listName,
                                                    const std::function<void(FieldReader&, EntryIds&, Item&)>& read) {
  std::vector<Item> items;
  EntryIds ids(listName);
  file.EachObject(listName, true, [&](FieldReader& entry) {
    const std::size_t errorsBefore = entry.ErrorCount();
    Item item;
    read(entry, ids, item);
    entry.Finish();
    if (entry.ErrorCount() == errorsBefore) items.push_back(std::move(item));
  });
  return items;
}

}  // namespace brimhold
