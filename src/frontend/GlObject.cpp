/*
 * Creates and deletes GL objects by kind and keeps a running count of the live ones for each kind.
 * GlObject's Make and Reset call in here, and the counts balance as long as each created name is
 * deleted once.
 */
#include "frontend/GlObject.h"

#include <epoxy/gl.h>

#include <array>
#include <atomic>

namespace lb::frontend {
namespace {

// Indexed by GlKind's value, so the size has to grow with the enum.
std::array<std::atomic<int>, 5> live{};

std::atomic<int>& LiveOf(GlKind kind) { return live[static_cast<std::size_t>(kind)]; }

}  // namespace

unsigned GlCreate(GlKind kind) {
  GLuint name = 0;
  switch (kind) {
    case GlKind::Buffer:
      glGenBuffers(1, &name);
      break;
    case GlKind::VertexArray:
      glGenVertexArrays(1, &name);
      break;
    case GlKind::Texture:
      glGenTextures(1, &name);
      break;
    case GlKind::Framebuffer:
      glGenFramebuffers(1, &name);
      break;
    case GlKind::Renderbuffer:
      glGenRenderbuffers(1, &name);
      break;
  }
  // A zero name is not counted; GlObject::Reset skips zero names too, which keeps the count
  // balanced.
  if (name) ++LiveOf(kind);
  return name;
}

void GlDelete(GlKind kind, unsigned name) {
  const GLuint n = name;
  switch (kind) {
    case GlKind::Buffer:
      glDeleteBuffers(1, &n);
      break;
    case GlKind::VertexArray:
      glDeleteVertexArrays(1, &n);
      break;
    case GlKind::Texture:
      glDeleteTextures(1, &n);
      break;
    case GlKind::Framebuffer:
      glDeleteFramebuffers(1, &n);
      break;
    case GlKind::Renderbuffer:
      glDeleteRenderbuffers(1, &n);
      break;
  }
  --LiveOf(kind);
}

int GlLive(GlKind kind) { return LiveOf(kind).load(); }

}  // namespace lb::frontend
