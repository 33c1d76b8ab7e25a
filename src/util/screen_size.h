#pragma once

namespace brimhold::utility {

// Screen diagonal in inches from its size in pixels and its dots per inch. A diagonal
// under one inch, or a display that reports no usable dpi, counts as a 7-inch screen.
float GetScreenSize(float width, float height, float dpi);

}  // namespace brimhold::utility
