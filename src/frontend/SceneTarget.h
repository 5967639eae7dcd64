#pragma once
// The low-resolution picture the screen cameras draw into: a colour texture and a depth texture
// (the post pass and ambient occlusion read both). With multisampling the cameras draw into
// multisampled renderbuffers instead, and Resolve() averages the colour samples and copies one
// depth sample per pixel into the textures. Re-created only when the size or the sample count
// changes.
#include "frontend/GlObject.h"

namespace lb::frontend {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget() = default;
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // (Re)creates the target when `width`, `height` or `samples` differ from the current ones.
  // `samples` is 0 (no multisampling) or 2, 4, 8; it is lowered to what the driver allows.
  void Ensure(int width, int height, int samples);
  // Binds the framebuffer cameras draw into (drawFramebuffer()).
  void BindForDrawing() const;
  unsigned drawFramebuffer() const { return msFbo_ ? msFbo_.name() : fbo_.name(); }
  // Makes the textures hold this frame's picture (a no-op without multisampling).
  void Resolve() const;
  void Free();

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }
  unsigned colorTexture() const { return color_; }
  unsigned depthTexture() const { return depth_; }
  // The single-sampled framebuffer holding the resolved picture.
  unsigned resolvedFramebuffer() const { return fbo_; }
  // Number of times the GL objects were created (tests check re-creation happens only on change).
  int creations() const { return creations_; }

 private:
  GlFramebuffer fbo_;
  GlTexture color_, depth_;
  GlFramebuffer msFbo_;
  GlRenderbuffer msColor_, msDepth_;
  int width_ = 0, height_ = 0, samples_ = -1, requestedSamples_ = -1;
  int creations_ = 0;
};

}  // namespace lb::frontend
