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

PropertyTable::PropertyTable() = default;
PropertyTable::PropertyTable(const PropertyTable&) = default;
PropertyTable::PropertyTable(PropertyTable&&) noexcept = default;
PropertyTable& PropertyTable::operator=(const PropertyTable&) = default;
PropertyTable& PropertyTable::operator=(PropertyTable&&) noexcept = default;
PropertyTable::~PropertyTable() = default;

const PropertyKey* PropertyTable::FindDuplicateKey(const std::vector<Entry>& entries) {
  // Sorting indices keeps this O(n log n): decoded tables may hold thousands of entries.
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return entries[a].key.Get() < entries[b].key.Get();
  });
  const PropertyKey* duplicate = nullptr;
  std::size_t firstRepeat = entries.size();
  for (std::size_t i = 1; i < order.size(); ++i) {
    const std::size_t later = order[i];
    if (entries[order[i - 1]].key == entries[later].key && later < firstRepeat) {
      firstRepeat = later;
      duplicate = &entries[later].key;
    }
  }
  return duplicate;
}

PropertyTable PropertyTable::FromEntries(std::vector<Entry> entries) {
  PropertyTable table;
  if (FindDuplicateKey(entries) == nullptr) {
    table.entries_ = std::move(entries);
    return table;
  }
  for (Entry& entry : entries) table.Set(entry.key, std::move(entry.value));
  return table;
}

void PropertyTable::Set(const PropertyKey& key, Value value) {
  if (Value* existing = Find(key)) {
    *existing = std::move(value);
    return;
  }
  entries_.push_back(Entry{key, std::move(value)});
}

const Value* PropertyTable::Find(const PropertyKey& key) const {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& entry) { return entry.key == key; });
  return it == entries_.end() ? nullptr : &it->value;
}

Value* PropertyTable::Find(const PropertyKey& key) {
  return const_cast<Value*>(std::as_const(*this).Find(key));
}

bool PropertyTable::Remove(const PropertyKey& key) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& entry) { return entry.key == key; });
  if (it == entries_.end()) return false;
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
  if (Size() != other.Size()) return false;
  return std::all_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    const Value* theirs = other.Find(entry.key);
    return theirs != nullptr && *theirs == entry.value;
  });
}

}  // namespace brimhold
