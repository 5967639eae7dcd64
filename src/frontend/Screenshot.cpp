/*
 * Reads the bottom-left width by height pixels of the bound read framebuffer and saves them as an
 * RGB PNG.
 */
#include "frontend/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

namespace lb::frontend {

bool WriteFramebufferPng(const std::string& path, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "nothing to capture (empty framebuffer)";
    return false;
  }
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  // Rows are packed tightly: at the default alignment of 4, a 5-pixel row would take 16 bytes
  // instead of 15 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows start at the bottom; PNG rows start at the top.
  stbi_flip_vertically_on_write(1);
  const int ok = stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3);
  // The flip flag is global to stb, so it is reset for other writers.
  stbi_flip_vertically_on_write(0);
  if (!ok) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace lb::frontend
