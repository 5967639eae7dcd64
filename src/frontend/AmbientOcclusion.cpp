/*
 * Runs two full-screen passes: the first turns scene depth into occlusion in raw_, the second
 * blurs raw_ into blurred_, whose texture Draw returns. Init must succeed before Draw, which
 * relies on the programs and uniform locations set there. The targets are made on the first Draw
 * and freed by the destructor, so the GL context must still be current then.
 */
#include "frontend/AmbientOcclusion.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "frontend/Shaders.h"

namespace lb::frontend {

AmbientOcclusion::~AmbientOcclusion() {
  GpuCache::FreeTarget(raw_);
  GpuCache::FreeTarget(blurred_);
}

bool AmbientOcclusion::Init(bool gles, std::string& error) {
  if (!occlusion_.Compile("ambient occlusion", shaders::kFullscreenVertex, shaders::kAoFragment, gles, error))
    return false;
  if (!blur_.Compile("ambient occlusion blur", shaders::kFullscreenVertex, shaders::kAoBlurFragment, gles, error))
    return false;
  uDepth_ = occlusion_.Uniform("uDepth");
  uProjection_ = occlusion_.Uniform("uProjection");
  uAo_ = occlusion_.Uniform("uAo");
  uTexel_ = occlusion_.Uniform("uTexel");
  uBlurTex_ = blur_.Uniform("uAoTex");
  uBlurTexel_ = blur_.Uniform("uTexel");
  return true;
}

unsigned AmbientOcclusion::Draw(unsigned depthTexture, int width, int height, const Projection& projection,
                                float radius, float intensity, unsigned emptyVao) {
  // Half sizes round down but never reach 0: a 1281x1 picture gives 640x1.
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  if (raw_.width != w || raw_.height != h) {
    GpuCache::MakeTarget(raw_, w, h, false, false);
    GpuCache::MakeTarget(blurred_, w, h, false, false);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao);
  glViewport(0, 0, w, h);

  glBindFramebuffer(GL_FRAMEBUFFER, raw_.fbo);
  occlusion_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, depthTexture);
  glUniform1i(uDepth_, 0);
  glUniform4f(uProjection_, projection.tanHalfFovX, projection.tanHalfFovY, projection.nearPlane, projection.farPlane);
  glUniform2f(uAo_, radius, intensity);
  // These are texels of the full-size depth texture; the blur below steps in texels of the
  // half-size target.
  glUniform2f(uTexel_, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
  glDrawArrays(GL_TRIANGLES, 0, 3);

  glBindFramebuffer(GL_FRAMEBUFFER, blurred_.fbo);
  blur_.Use();
  // Texture unit 0 is still active from the first pass.
  glBindTexture(GL_TEXTURE_2D, raw_.color);
  glUniform1i(uBlurTex_, 0);
  glUniform2f(uBlurTexel_, 1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h));
  glDrawArrays(GL_TRIANGLES, 0, 3);
  return blurred_.color;
}

}  // namespace lb::frontend
