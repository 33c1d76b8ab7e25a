#pragma once

#include <map>
#include <string>

#include "util/slider_value_type.h"

namespace brimhold {

// Statistics of one shop attribute over all items: each item's value, the range, the mean
// and the standard deviation, and how the bar shows a value.
struct ShopAttributeData {
  std::string label;  // translation key
  float min = 0;
  float max = 0;
  bool reverse = false;
  SliderValueType fillType = SliderValueType::Linear;
  std::map<int, float> values;  // item id -> value
  float sd = 0;
  float mean = 0;
};

}  // namespace brimhold
