#pragma once
// An off-screen colour target a camera draws into (CCTV feeds, the low-resolution main view).
// Materials and raw images sample it like any texture. Headless nothing is drawn; `drawnFrame`
// tells which frame last filled it (-1: never).
#include <memory>

#include "platform/render/Texture.h"

namespace lb {

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depthBits = 24);
  bool isRenderTexture() const override { return true; }

  // Changes the size; values are clamped to 1..8192 with an error for anything outside.
  void Resize(int newWidth, int newHeight);

  int depthBits = 24;  // 0, 16 or 24
  long long drawnFrame = -1;
  unsigned version = 0;  // bumped on Resize, so the renderer re-creates its target
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace lb
