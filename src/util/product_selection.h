#pragma once

#include <string>
#include <utility>
#include <vector>

#include "util/shop_attribute_data.h"

namespace brimhold::utility {

// The attribute statistics of (item id, value) pairs. Values equal to the lowest finite
// float mark items without the attribute and are skipped, and so are values that are not
// finite; an id given twice keeps its first value. With fewer than two values the deviation
// is 0; with none, every statistic is 0.
ShopAttributeData GetProductSelectionData(const std::vector<std::pair<int, float>>& values, std::string label,
                                          SliderValueType fillType, bool reverse);

// The same over a source of (id, item) pairs, valued by selector(item).
template <class Source, class Selector>
ShopAttributeData GetProductSelectionData(const Source& source, std::string label, Selector selector,
                                          SliderValueType fillType, bool reverse) {
  std::vector<std::pair<int, float>> values;
  for (const auto& [id, item] : source) values.emplace_back(id, static_cast<float>(selector(item)));
  return GetProductSelectionData(values, std::move(label), fillType, reverse);
}

}  // namespace brimhold::utility
