/*
 * Allocates an offscreen picture as a colour and a depth texture, with an optional multisampled
 * twin made of renderbuffers. Ensure() must run before drawing; cameras then draw into whichever
 * framebuffer drawFramebuffer() picks, and Resolve() copies the twin into the textures before they
 * are read. Whether msFbo_ exists is the one switch between the two paths.
 */
#include "frontend/SceneTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace lb::frontend {

// Resetting the sizes and sample counts along with the objects makes the next Ensure() build
// everything again.
void SceneTarget::Free() {
  fbo_.Reset();
  color_.Reset();
  depth_.Reset();
  msFbo_.Reset();
  msColor_.Reset();
  msDepth_.Reset();
  width_ = height_ = 0;
  samples_ = requestedSamples_ = -1;
}

void SceneTarget::Ensure(int width, int height, int samples) {
  // Compares the requested count, not samples_: if 8 is asked for and the driver allows 4,
  // samples_ stays 4, and comparing that with 8 would rebuild the target on every call.
  if (width == width_ && height == height_ && samples == requestedSamples_ && fbo_) return;
  Free();
  width_ = width;
  height_ = height;
  requestedSamples_ = samples;
  ++creations_;

  color_ = GlTexture::Make();
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 is allocated, and GL's default minifying filter expects mipmaps, so without this
  // the texture would be incomplete when sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  depth_ = GlTexture::Make();
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  fbo_ = GlFramebuffer::Make();
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("Renderer: the scene target " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete");

  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = samples > 1 ? std::min(samples, static_cast<int>(most)) : 0;
  if (samples_ > 1) {
    msColor_ = GlRenderbuffer::Make();
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    msDepth_ = GlRenderbuffer::Make();
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    // Same depth format as depth_, since a depth blit between differing formats is a GL error.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    msFbo_ = GlFramebuffer::Make();
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("Renderer: a " + std::to_string(samples_) +
                 "x multisampled scene target is not supported; drawn "
                 "without multisampling");
      // Dropping msFbo_ sends drawing back to fbo_ and turns Resolve() into a no-op.
      // requestedSamples_ keeps the refused count, so the failed setup is not retried on each
      // call.
      msFbo_.Reset();
      msColor_.Reset();
      msDepth_.Reset();
      samples_ = 0;
    }
  } else {
    // Also reached when the driver's limit is 1: min(4, 1) gives 1, which is stored as 0.
    samples_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneTarget::BindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer()); }

void SceneTarget::Resolve() const {
  // Returns without touching the framebuffer binding, whereas the multisampled path leaves fbo_
  // bound.
  if (!msFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Depth may only be blitted with GL_NEAREST, and a multisampled source needs both rectangles to
  // be the same size.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

}  // namespace lb::frontend
