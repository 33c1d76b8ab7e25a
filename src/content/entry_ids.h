#pragma once

#include <map>
#include <string>

#include "content/field_reader.h"

namespace brimhold {

// Reads an entry's "id" and renames the entry after it; a repeated id is reported. Returns
// whether the entry has a usable id of its own.
class EntryIds {
public:
  explicit EntryIds(std::string listName) : listName_(std::move(listName)) {}

  bool Read(FieldReader& entry, int& id);

private:
  std::string listName_;
  std::map<int, std::string> firstPath_;
};

}  // namespace brimhold
