#pragma once

#include <algorithm>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/encoding/enum_names.h"
#include "platform/log/log.h"

namespace brimhold::utility {

namespace detail {

template <class K> std::string KeyText(const K& key) {
  if constexpr (std::is_convertible_v<const K&, std::string_view>) {
    return std::string(std::string_view(key));
  } else if constexpr (NamedEnum<K>) {
    return std::string(ToString(key));
  } else {
    std::ostringstream text;
    text << key;
    return text.str();
  }
}

}  // namespace detail

// Sets the value under key, adding the key when it is missing.
template <class Map, class Key, class Value> void AddOrChange(Map& dictionary, Key&& key, Value&& value) {
  dictionary.insert_or_assign(std::forward<Key>(key), std::forward<Value>(value));
}

// Adds every item under getID(item); a key already there keeps its item and is reported.
template <class Map, class Items, class GetId>
void AddItemsToDictionary(Map& dictionary, const Items& items, GetId getID) {
  for (const auto& item : items) {
    auto key = getID(item);
    if (dictionary.contains(key)) {
      brimhold::LogWarning("Same key exists in dictionary: " + detail::KeyText(key));
      continue;
    }
    dictionary.emplace(std::move(key), item);
  }
}

// The items of a and then b, each once, in order of first appearance; with removeDefault
// the default value (0, empty, null) is left out. Meant for short lists: the look-up is
// linear.
template <class T> std::vector<T> UniqueMerge(const std::vector<T>& a, const std::vector<T>& b, bool removeDefault) {
  std::vector<T> merged;
  for (const auto* items : {&a, &b}) {
    for (const T& item : *items) {
      if (removeDefault && item == T{}) continue;
      if (std::find(merged.begin(), merged.end(), item) == merged.end()) merged.push_back(item);
    }
  }
  return merged;
}

// True for an absent or empty sequence.
template <class Items> bool IsNullOrEmpty(const Items* items) { return items == nullptr || std::empty(*items); }

}  // namespace brimhold::utility
