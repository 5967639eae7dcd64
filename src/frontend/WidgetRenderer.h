#pragma once
// Draws the widgets over the picture: the WidgetWorld's draw list (panels and images with their
// sprites, raw images, texts from the font atlas), tinted by the hover / press / selected / disabled
// state of the Selectable whose target graphic they are, open dropdown lists, and any extra shapes
// queued with the Add* calls (the on-screen touch controls). One draw call per run of quads with the
// same texture. Pixels have their origin at the bottom-left, as the input layer's pointer.
#include <string>
#include <string_view>
#include <vector>

#include "frontend/FontAtlas.h"
#include "frontend/GlObject.h"
#include "frontend/GpuCache.h"
#include "frontend/ShaderProgram.h"
#include "platform/core/Color.h"
#include "platform/widgets/Rect.h"
#include "platform/widgets/TextAnchor.h"
#include "platform/widgets/WidgetWorld.h"

namespace lb {
class Engine;
class Dropdown;
class VectorShape;
}  // namespace lb

namespace lb::frontend {

class WidgetRenderer {
 public:
  WidgetRenderer() = default;
  ~WidgetRenderer() = default;
  WidgetRenderer(const WidgetRenderer&) = delete;
  WidgetRenderer& operator=(const WidgetRenderer&) = delete;

  // Compiles the program and bakes the font atlas; false with a reason.
  bool Init(bool gles, GpuCache& cache, std::string& error);
  const FontAtlas& font() const { return font_; }
  unsigned fontTexture() const { return fontTexture_; }

  // Queues the engine's widgets for a screen of `width` x `height` pixels.
  void AddWidgets(Engine& engine, int width, int height);
  // Queues a filled rectangle, optionally textured (0: plain).
  void AddRect(const Rect& rect, const Color& color, unsigned texture = 0, const Rect& uv = Rect(0, 0, 1, 1));
  // Queues text inside `rect` at `size` pixels; wraps at the rectangle's width when `wrap`.
  void AddText(std::string_view text, const Rect& rect, float size, const Color& color, TextAnchor alignment,
               bool wrap = true, float lineSpacing = 1.0f);
  // Draws everything queued into the bound framebuffer and clears the queue. Returns draw calls.
  int Flush(int width, int height);

  // Number of glyph quads queued since the last Flush (tests check text was laid out).
  int glyphsQueued() const { return glyphs_; }

 private:
  struct Run {
    unsigned texture;
    bool alpha;
    size_t first, count;
  };
  // Makes room for `vertices` more in the current run, opening a new run when the texture changes;
  // false (queue nothing) when the vertex or run buffers are full, so a frame never allocates.
  bool OpenRun(size_t vertices, unsigned texture, bool alphaTexture);
  void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c,
            unsigned texture, bool alphaTexture);
  void AddRadial(const Rect& rect, const Color& color, unsigned texture, float amount, bool clockwise);
  // The shape's triangles mapped onto `rect`, tinted by `color`.
  void AddShape(const VectorShape& shape, const Rect& rect, const Color& color);

  GpuCache* cache_ = nullptr;
  ShaderProgram program_;
  FontAtlas font_;
  GlTexture fontTexture_;
  GlVertexArray vao_;
  GlBuffer vbo_;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  std::vector<WidgetDrawItem> items_;
  std::vector<Dropdown*> openDropdowns_;
  std::string plain_;  // text with rich-text tags removed
  int glyphs_ = 0;
};

}  // namespace lb::frontend
