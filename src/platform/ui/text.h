#pragma once

#include <string>

#include "platform/engine/component.h"

namespace brimhold {

// A text label; the UI draws its rich-text string.
class Text : public Component {
public:
  std::string text;
};

}  // namespace brimhold
