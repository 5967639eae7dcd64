/*
 * Creates and resizes render targets, forcing each side into 1..8192, so 0 becomes 1 and 9000
 * becomes 8192, with an error logged.
 */
#include "platform/render/RenderTexture.h"

#include <string>

#include "platform/core/Log.h"

namespace lb {

namespace {
int ClampSize(int v, const char* what) {
  if (v < 1 || v > 8192) {
    Log::Error(std::string("RenderTexture ") + what + " " + std::to_string(v) + " is outside 1..8192");
    return v < 1 ? 1 : 8192;
  }
  return v;
}
}  // namespace

RenderTexture::RenderTexture(int w, int h, int depth) : Texture("RenderTexture", 1, 1), depthBits(depth) {
  width = ClampSize(w, "width");
  height = ClampSize(h, "height");
  filterMode = FilterMode::Point;
  wrapMode = TextureWrapMode::Clamp;
}

void RenderTexture::Resize(int newWidth, int newHeight) {
  width = ClampSize(newWidth, "width");
  height = ClampSize(newHeight, "height");
  // Rises even if the size is unchanged; the constructor leaves it at 0.
  ++version;
}

}  // namespace lb
