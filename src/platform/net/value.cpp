/*
 * Implements typed property keys and an insertion-ordered table of them over a plain vector.
 * Lookups scan the entries from the front, and setting, removing and comparing build on such
 * scans. The table relies on each key being present at most once: Set looks for the key before it
 * appends, and entries that arrive as a ready list are searched for repeats before they are
 * adopted.
 */
#include "platform/net/value.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace brimhold {

std::string PropertyKey::ToString() const {
  if (const auto* b = std::get_if<std::uint8_t>(&key_)) return "b:" + std::to_string(*b);
  if (const auto* i = std::get_if<std::int32_t>(&key_)) return "i:" + std::to_string(*i);
  return std::get<std::string>(key_);
}

// Defaulted here, where Entry is complete. The class can only declare Entry, because Entry holds a
// Value and a Value can itself hold a PropertyTable.
PropertyTable::PropertyTable() = default;
PropertyTable::PropertyTable(const PropertyTable&) = default;
PropertyTable::PropertyTable(PropertyTable&&) noexcept = default;
PropertyTable& PropertyTable::operator=(const PropertyTable&) = default;
PropertyTable& PropertyTable::operator=(PropertyTable&&) noexcept = default;
PropertyTable::~PropertyTable() = default;

const PropertyKey* PropertyTable::FindDuplicateKey(const std::vector<Entry>& entries) {
  // Most tables are small: compare pairs without allocating.
  constexpr std::size_t kPairwiseUpTo = 16;
  if (entries.size() <= kPairwiseUpTo) {
    for (std::size_t later = 1; later < entries.size(); ++later) {
      for (std::size_t earlier = 0; earlier < later; ++earlier) {
        if (entries[earlier].key == entries[later].key) return &entries[later].key;
      }
    }
    return nullptr;
  }
  // Decoded tables may hold thousands of entries: sort indices to stay O(n log n).
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return entries[a].key.Get() < entries[b].key.Get(); });
  // Within a run of equal keys the stable sort keeps entry order, so every index after
  // the first of its run is a repeat; the smallest of those is the first repeat.
  std::size_t firstRepeat = entries.size();
  // For keys b, a, b, a the sorted indices are 1, 3, 0, 2. The repeats are 3 and 2, and the
  // smaller, 2, is the one the pairwise search would return.
  for (std::size_t i = 1; i < order.size(); ++i) {
    if (entries[order[i - 1]].key == entries[order[i]].key) {
      firstRepeat = std::min(firstRepeat, order[i]);
    }
  }
  return firstRepeat < entries.size() ? &entries[firstRepeat].key : nullptr;
}

std::optional<PropertyTable> PropertyTable::FromDistinctEntries(std::vector<Entry>&& entries) {
  if (FindDuplicateKey(entries) != nullptr) return std::nullopt;
  PropertyTable table;
  table.entries_ = std::move(entries);
  return table;
}

void PropertyTable::Set(const PropertyKey& key, Value value) {
  if (Value* existing = Find(key)) {
    *existing = std::move(value);
    return;
  }
  // value is a parameter of its own, so it survives the reallocation even when it was copied from
  // an entry of this table.
  entries_.push_back(Entry{key, std::move(value)});
}

const Value* PropertyTable::Find(const PropertyKey& key) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.key == key; });
  return it == entries_.end() ? nullptr : &it->value;
}

Value* PropertyTable::Find(const PropertyKey& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

bool PropertyTable::Remove(const PropertyKey& key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.key == key; });
  if (it == entries_.end()) return false;
  // Erasing shifts the later entries down, which keeps their order but invalidates pointers that
  // Find gave out.
  entries_.erase(it);
  return true;
}

void PropertyTable::Merge(const PropertyTable& other) {
  if (&other == this) return;
  for (const Entry& entry : other.entries_) Set(entry.key, entry.value);
}

std::size_t PropertyTable::Size() const { return entries_.size(); }

const std::vector<PropertyTable::Entry>& PropertyTable::Entries() const { return entries_; }

bool PropertyTable::operator==(const PropertyTable& other) const {
  // With equal sizes and distinct keys on both sides, finding each of our keys in the other table
  // is enough; no search the other way is needed.
  if (Size() != other.Size()) return false;
  return std::all_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    const Value* theirs = other.Find(entry.key);
    return theirs != nullptr && *theirs == entry.value;
  });
}

}  // namespace brimhold
