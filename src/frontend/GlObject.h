#pragma once
// OpenGL objects owned by handles: a handle deletes its buffer, vertex array, texture,
// framebuffer or renderbuffer when it goes, is reset or is moved over, so no GPU object outlives
// the renderer part that holds it (a list of batches that shrinks frees the rest). Handles move but
// never copy, and convert to the object's name for GL calls. Make and destroy them with the
// context current, as the renderer does for its whole life. Live() counts the objects of a kind
// held now, so a test can see that loading the school again does not leave any behind.
#include <utility>

namespace lb::frontend {

enum class GlKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer };

// The GL calls behind the handles (GlObject.cpp keeps the GL headers out of this one).
unsigned GlCreate(GlKind kind);
void GlDelete(GlKind kind, unsigned name);
int GlLive(GlKind kind);

template <GlKind Kind>
class GlObject {
 public:
  GlObject() = default;
  // A new object (glGen*).
  static GlObject Make() { return GlObject(GlCreate(Kind)); }
  ~GlObject() { Reset(); }
  GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0u)) {}
  GlObject& operator=(GlObject&& other) noexcept {
    if (this != &other) {
      Reset();
      name_ = std::exchange(other.name_, 0u);
    }
    return *this;
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  void Reset() {
    if (name_) GlDelete(Kind, name_);
    name_ = 0;
  }
  unsigned name() const { return name_; }
  operator unsigned() const { return name_; }  // NOLINT: a handle stands for its name in GL calls
  static int Live() { return GlLive(Kind); }

 private:
  explicit GlObject(unsigned name) : name_(name) {}
  unsigned name_ = 0;
};

using GlBuffer = GlObject<GlKind::Buffer>;
using GlVertexArray = GlObject<GlKind::VertexArray>;
using GlTexture = GlObject<GlKind::Texture>;
using GlFramebuffer = GlObject<GlKind::Framebuffer>;
using GlRenderbuffer = GlObject<GlKind::Renderbuffer>;

}  // namespace lb::frontend
