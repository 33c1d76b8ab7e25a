/*
 * Encodes a read-back screen image as a PNG of four bytes per pixel with unpadded rows; an image
 * without width or height counts as a failed write.
 */
#include <stb/stb_image_write.h>

#include "platform/log/log.h"
#include "platform/render/window.h"

namespace brimhold {

bool WritePng(const ScreenImage& image, const std::string& path) {
  const bool written =
      image.width > 0 && image.height > 0 &&
      stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
  if (!written) LogError("The screenshot could not be written to " + path);
  return written;
}

}  // namespace brimhold
