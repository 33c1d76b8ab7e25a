/*
 * Collects the usable pairs while keeping a running mean, minimum and maximum, then computes the
 * deviation in a second pass, since that needs the finished mean.
 */
#include "util/product_selection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brimhold::utility {
namespace {

// The lowest float is itself finite, so it needs its own test.
bool IsKept(float value) { return value != std::numeric_limits<float>::lowest() && std::isfinite(value); }

float StandardDeviation(const ShopAttributeData& data) {
  const std::size_t n = data.values.size();
  if (n < 2) return 0;
  double sum = 0;
  for (const auto& [id, value] : data.values) sum += (value - data.mean) * (value - data.mean);
  // Divides by n - 1, the sample form: 1 and 3 have mean 2 and sum 2, giving about 1.41.
  return static_cast<float>(std::sqrt(sum / static_cast<double>(n - 1)));
}

}  // namespace

ShopAttributeData GetProductSelectionData(const std::vector<std::pair<int, float>>& values, std::string label,
                                          SliderValueType fillType, bool reverse) {
  ShopAttributeData data;
  data.label = std::move(label);
  data.fillType = fillType;
  data.reverse = reverse;
  float n = 0;
  for (const auto& [id, value] : values) {
    // The value is tested before the insertion, so a skipped one does not claim its id.
    if (!IsKept(value) || !data.values.emplace(id, value).second) continue;
    // With mean 2 over two values, adding 5 gives (5 + 2 * 2) / 3 = 3.
    data.mean = (value + data.mean * n) / (n + 1);
    data.min = n == 0 ? value : std::min(data.min, value);
    data.max = n == 0 ? value : std::max(data.max, value);
    ++n;
  }
  data.sd = StandardDeviation(data);
  return data;
}

}  // namespace brimhold::utility
