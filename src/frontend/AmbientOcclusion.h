#pragma once
// Screen-space ambient occlusion: twelve depth comparisons a pixel around each visible point,
// drawn at half the scene picture's resolution, then a 4x4 box blur over the per-pixel turn of
// the sampling pattern. The post pass multiplies the picture by the result. Targets are
// re-created only when the scene picture's size changes.
#include <string>

#include "frontend/GpuCache.h"
#include "frontend/ShaderProgram.h"

namespace lb::frontend {

class AmbientOcclusion {
 public:
  AmbientOcclusion() = default;
  ~AmbientOcclusion();
  AmbientOcclusion(const AmbientOcclusion&) = delete;
  AmbientOcclusion& operator=(const AmbientOcclusion&) = delete;

  bool Init(bool gles, std::string& error);

  struct Projection {
    float tanHalfFovX = 1.0f, tanHalfFovY = 1.0f, nearPlane = 0.1f, farPlane = 100.0f;
  };
  // Draws the occlusion of the scene whose depth is `depthTexture` (`width` x `height` pixels)
  // and returns the blurred texture (1 where nothing occludes). `radius` in metres, `intensity`
  // 0..1. Leaves the framebuffer and viewport changed; `emptyVao` draws the full-screen triangle.
  unsigned Draw(unsigned depthTexture, int width, int height, const Projection& projection, float radius,
                float intensity, unsigned emptyVao);

 private:
  ShaderProgram occlusion_, blur_;
  int uDepth_ = -1, uProjection_ = -1, uAo_ = -1, uTexel_ = -1, uBlurTex_ = -1, uBlurTexel_ = -1;
  GpuTarget raw_, blurred_;
};

}  // namespace lb::frontend
