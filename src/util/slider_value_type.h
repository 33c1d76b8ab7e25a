#pragma once

#include <array>
#include <string_view>

#include "platform/encoding/enum_names.h"

namespace brimhold {

// How a settings slider or a shop statistic bar maps its value onto the bar.
enum class SliderValueType : int { Linear = 0, Fixed = 1, Standard = 2 };

template <> struct EnumNames<SliderValueType> {
  static constexpr std::array<std::string_view, 3> names{"Linear", "Fixed", "Standard"};
};

}  // namespace brimhold
