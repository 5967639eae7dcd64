/*
 * Turns widgets into one flat array of coloured triangles and hands it to OpenGL in batches.
 * AddWidgets walks the draw list and picks a routine by each graphic's type; the routines ask
 * OpenRun for room, then append their vertices. Flush uploads the array and draws the runs in the
 * order they were queued, so later widgets cover earlier ones, then empties the queue. Init has to
 * succeed first, because it sets the cache pointer, the GL objects and the vector capacities that
 * serve as hard limits afterwards.
 */
#include "frontend/WidgetRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "frontend/Shaders.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RichText.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/VectorShape.h"

namespace lb::frontend {
namespace {

// Both the size of the GL buffer and the cap OpenRun enforces, so an upload cannot outgrow its
// storage. At six vertices a quad this is 10000 quads between two flushes.
constexpr size_t kMaxVertices = 60000;

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// The cache is kept by pointer and used by later Add calls, so it must outlive this renderer. The
// first step that fails ends the setup, leaving the later members unset.
bool WidgetRenderer::Init(bool gles, GpuCache& cache, std::string& error) {
  cache_ = &cache;
  if (!program_.Compile("widgets", shaders::kUiVertex, shaders::kUiFragment, gles, error)) return false;
  if (!font_.Build(FontAtlas::DefaultFontPath(), 32.0f, error)) return false;
  fontTexture_ = GlTexture::Make();
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  // The atlas has one byte per pixel with no padding between rows. GL's default alignment of 4
  // would expect padded rows and skew the image whenever the width is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.width(), font_.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               font_.pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  vbo_ = GlBuffer::Make();
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The null pointer only reserves storage; Flush fills the front part of it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxVertices * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  vao_ = GpuCache::MakeVertexArray(vbo_, 0);
  vertices_.reserve(kMaxVertices);
  // These reservations are limits, not just hints: OpenRun refuses a new run when runs_ reaches
  // its capacity, and AddWidgets does the same with openDropdowns_.
  runs_.reserve(1024);
  items_.reserve(1024);
  openDropdowns_.reserve(8);
  plain_.reserve(1024);
  return true;
}

// The run's count is raised here, before the vertices exist, so a caller that gets true must push
// exactly that many. Pushing more or fewer would shift the ranges of the runs that follow. One
// white quad and then two glyphs give the runs (first 0, count 6) and (first 6, count 12).
bool WidgetRenderer::OpenRun(size_t vertices, unsigned texture, bool alphaTexture) {
  // The request is taken whole or refused whole: with 59997 vertices queued a quad is turned away,
  // while a single triangle still fits.
  if (vertices_.size() + vertices > kMaxVertices) return false;
  if (runs_.empty() || runs_.back().texture != texture || runs_.back().alpha != alphaTexture) {
    if (runs_.size() == runs_.capacity()) return false;
    runs_.push_back({texture, alphaTexture, vertices_.size(), 0});
  }
  runs_.back().count += vertices;
  return true;
}

void WidgetRenderer::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                          const Color& c, unsigned texture, bool alphaTexture) {
  // Transparent quads are dropped before OpenRun, so they neither use up room nor split a run.
  if (c.a <= 0.0f || !OpenRun(6, texture, alphaTexture)) return;
  auto v = [&](float x, float y, float u, float w) { return Vertex{x, y, 0, 0, 0, 1, u, w, c.r, c.g, c.b, c.a}; };
  vertices_.push_back(v(x0, y0, u0, v0));
  vertices_.push_back(v(x1, y0, u1, v0));
  vertices_.push_back(v(x1, y1, u1, v1));
  vertices_.push_back(v(x0, y0, u0, v0));
  vertices_.push_back(v(x1, y1, u1, v1));
  vertices_.push_back(v(x0, y1, u0, v1));
}

void WidgetRenderer::AddRect(const Rect& r, const Color& color, unsigned texture, const Rect& uv) {
  // Image rows run top-down: v = 0 is the top edge of the rectangle.
  Quad(r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.xMin(), uv.yMax(), uv.xMax(), uv.yMin(), color,
       texture ? texture : cache_->White(), false);
}

// Draws a pie slice of the ellipse that fits inside the rectangle. The step count grows with the
// amount: 0.25 gives 12 triangles of 7.5 degrees, and 0 still gives one, with no area.
void WidgetRenderer::AddRadial(const Rect& r, const Color& color, unsigned texture, float amount, bool clockwise) {
  // A fan of thin triangles (centre, edge, edge) from the top; rx carries the turning direction.
  const int segments = std::max(1, static_cast<int>(std::ceil(48.0f * amount)));
  const Vector2 c = r.center();
  // A negative rx mirrors the fan to turn the other way, which also reverses the winding of its
  // triangles.
  const float rx = r.width * 0.5f * (clockwise ? 1.0f : -1.0f), ry = r.height * 0.5f;
  auto uv = [&](float x, float y) {
    return Vertex{x, y, 0, 0, 0, 1, (x - r.x) / r.width, 1 - (y - r.y) / r.height, color.r, color.g, color.b, color.a};
  };
  for (int i = 0; i < segments; ++i) {
    const float a0 = amount * 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    // The end angle uses the same formula as the next step's start angle, so neighbouring
    // triangles share their edge without a gap.
    const float a1 = amount * 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(segments);
    if (!OpenRun(3, texture, false)) return;
    vertices_.push_back(uv(c.x, c.y));
    vertices_.push_back(uv(c.x + std::sin(a0) * rx, c.y + std::cos(a0) * ry));
    vertices_.push_back(uv(c.x + std::sin(a1) * rx, c.y + std::cos(a1) * ry));
  }
}

// Vertex positions are fractions of the rectangle, so 0.5 lands in its middle. Each vertex's own
// alpha scales the colour's, which lets a shape fade towards its edges.
void WidgetRenderer::AddShape(const VectorShape& shape, const Rect& r, const Color& color) {
  const auto& tris = shape.triangles();
  const unsigned white = cache_->White();
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    if (!OpenRun(3, white, false)) return;
    for (size_t k = i; k < i + 3; ++k) {
      const VectorShape::Vertex& v = tris[k];
      vertices_.push_back(Vertex{r.x + v.position.x * r.width, r.y + v.position.y * r.height, 0, 0, 0, 1, 0.5f, 0.5f,
                                 color.r, color.g, color.b, color.a * v.alpha});
    }
  }
}

// The same line splitter runs twice, first to count and then to draw, so the block height agrees
// with the lines that appear.
void WidgetRenderer::AddText(std::string_view text, const Rect& rect, float size, const Color& color,
                             TextAnchor alignment, bool wrap, float lineSpacing) {
  if (text.empty() || size <= 0.0f || !font_.ready()) return;
  // Reads the anchor as a three by three grid, row by row from the top left: 5 gives row 1 and
  // column 2, the middle right.
  const int a = static_cast<int>(alignment);
  const int row = a / 3, column = a % 3;
  const float lineHeight = font_.LineHeight(size) * lineSpacing;
  // First pass counts lines (after wrapping) to place the block vertically.
  auto forEachLine = [&](auto&& emit) {
    size_t start = 0;
    while (start < text.size()) {
      // An empty paragraph still emits a line, so "a\n\nb" takes three lines. A newline at the
      // very end adds none.
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view paragraph = text.substr(start, end - start);
      while (true) {
        size_t cut = paragraph.size();
        if (wrap && rect.width > 0.0f && font_.Measure(paragraph, size) > rect.width) {
          // Longest prefix ending at a space that fits; a single long word is cut where it overflows.
          size_t lastSpace = std::string_view::npos;
          float pen = 0.0f;
          GlyphQuad q;
          for (size_t i = 0; i < paragraph.size();) {
            const size_t at = i;
            const char32_t cp = FontAtlas::NextCodePoint(paragraph, i);
            if (cp == U' ') lastSpace = at;
            font_.Place(cp, size, pen, q);
            if (pen > rect.width) {
              // With "hello world" overflowing at the "r", the cut falls on the space at 5:
              // "hello" is emitted and the rest goes on as "world". The minimum of 1 keeps the
              // loop moving when even the first glyph is too wide.
              cut = lastSpace != std::string_view::npos && lastSpace > 0 ? lastSpace : std::max<size_t>(at, 1);
              break;
            }
          }
        }
        emit(paragraph.substr(0, cut));
        if (cut >= paragraph.size()) break;
        paragraph = paragraph.substr(cut);
        while (!paragraph.empty() && paragraph.front() == ' ') paragraph.remove_prefix(1);
        if (paragraph.empty()) break;
      }
      start = end + 1;
    }
  };
  int lines = 0;
  forEachLine([&](std::string_view) { ++lines; });
  const float blockHeight = lineHeight * static_cast<float>(lines);
  float top = rect.yMax();
  // In a rectangle 100 high, two lines of 20 start at 50 + 20 = 70 above its bottom and end at 30,
  // which centres them.
  if (row == 1) top = rect.yMin() + rect.height * 0.5f + blockHeight * 0.5f;
  if (row == 2) top = rect.yMin() + blockHeight;
  float baseline = top - font_.Ascent(size);
  forEachLine([&](std::string_view line) {
    const float width = font_.Measure(line, size);
    float pen = rect.xMin();
    if (column == 1) pen = rect.xMin() + (rect.width - width) * 0.5f;
    if (column == 2) pen = rect.xMax() - width;
    GlyphQuad q;
    for (size_t i = 0; i < line.size();) {
      const char32_t cp = FontAtlas::NextCodePoint(line, i);
      if (!font_.Place(cp, size, pen, q)) continue;
      // Glyph offsets grow downwards while screen y grows upwards, so y is subtracted from the
      // baseline and its ends swap; v swaps with them to keep letters upright.
      Quad(q.x0, baseline - q.y1, q.x1, baseline - q.y0, q.u0, q.v1, q.u1, q.v0, color, fontTexture_, true);
      ++glyphs_;
    }
    baseline -= lineHeight;
  });
}

void WidgetRenderer::AddWidgets(Engine& engine, int width, int height) {
  WidgetWorld* world = engine.TryGet<WidgetWorld>();
  if (!world) return;
  const Vector2 screen(static_cast<float>(width), static_cast<float>(height));
  world->BuildDrawList(screen, items_);
  openDropdowns_.clear();
  for (const WidgetDrawItem& item : items_) {
    Graphic* g = item.graphic;
    Color color = g->color;
    // The draw list's alpha replaces the graphic's own instead of multiplying it; the tint below
    // may still lower it.
    color.a = item.alpha;
    if (const auto* sel = g->gameObject().GetComponent<Selectable>(); sel && sel->targetGraphic.get() == g)
      color = Multiply(color, sel->CurrentTint());
    // Several graphics on one object would find the same dropdown, hence the search before adding.
    // Its list is drawn after the loop, when the other widgets are already queued.
    if (auto* dd = g->gameObject().GetComponent<Dropdown>();
        dd && dd->isExpanded() && std::find(openDropdowns_.begin(), openDropdowns_.end(), dd) == openDropdowns_.end() &&
        openDropdowns_.size() < openDropdowns_.capacity())
      openDropdowns_.push_back(dd);
    if (auto* image = dynamic_cast<Image*>(g)) {
      const unsigned tex = image->sprite && image->sprite->texture ? cache_->Texture(image->sprite->texture) : 0;
      Rect r = item.rect;
      Rect uv(0, 0, 1, 1);
      if (image->imageType == ImageType::Filled) {
        const float f = image->fillAmount();
        if (image->fillMethod == FillMethod::Radial360) {
          // AddRadial has no fallback for texture 0, unlike AddRect, so the white texture is put
          // in here.
          AddRadial(r, color, tex ? tex : cache_->White(), f, image->fillClockwise);
          continue;
        }
        if (image->fillMethod == FillMethod::Horizontal) {
          // Filling from the right moves the rectangle and its texture window together: 200 wide
          // at 0.25 shifts by 150, keeps 50 and shows u from 0.75 to 1.
          if (image->fillOrigin == 1) r.x += r.width * (1 - f), uv.x = 1 - f;
          r.width *= f;
          uv.width = f;
        } else {
          if (image->fillOrigin == 1) r.y += r.height * (1 - f), uv.y = 1 - f;
          r.height *= f;
          uv.height = f;
        }
      }
      AddRect(r, color, tex, uv);
    } else if (auto* shape = dynamic_cast<VectorShape*>(g)) {
      AddShape(*shape, item.rect, color);
    } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
      AddRect(item.rect, color, raw->texture ? cache_->Texture(raw->texture) : 0, raw->uvRect);
    } else if (auto* text = dynamic_cast<Text*>(g)) {
      // Font sizes are in canvas units, so a size of 20 at scale 1.5 is laid out at 30 pixels.
      const float scale = item.canvas ? item.canvas->ScaleFor(screen) : 1.0f;
      if (text->richText)
        StripRichTextTags(text->text, plain_);
      else
        plain_.assign(text->text);
      AddText(plain_, item.rect, static_cast<float>(text->fontSize) * scale, color, text->alignment, text->wrap,
              text->lineSpacing);
    }
  }
  // Open dropdown lists float above everything.
  for (Dropdown* dd : openDropdowns_) {
    for (int i = 0; i < static_cast<int>(dd->options().size()); ++i) {
      const Rect r = dd->OptionRect(i, screen);
      const bool chosen = i == dd->value();
      AddRect(r, chosen ? Color(0.3f, 0.3f, 0.35f, 0.95f) : Color(0.12f, 0.12f, 0.14f, 0.95f));
      const Rect inner(r.x + 8, r.y, r.width - 16, r.height);
      // Text takes 60 percent of the row height, capped at 24: a row of 30 gives 18, a row of 50
      // gives 24.
      AddText(dd->options()[static_cast<size_t>(i)].text, inner, std::min(24.0f, r.height * 0.6f), Color::white(),
              TextAnchor::MiddleLeft, false);
    }
  }
}

// An empty queue touches no GL state and returns 0. Otherwise depth testing and culling stay off
// afterwards, so later 3D drawing must switch on what it needs.
int WidgetRenderer::Flush(int width, int height) {
  int calls = 0;
  if (!vertices_.empty()) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    // Culling would drop fans of one turning direction, since AddRadial winds the two oppositely.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.Uniform("uTex"), 0);
    const int alphaLocation = program_.Uniform("uAlphaTexture");
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& r : runs_) {
      glBindTexture(GL_TEXTURE_2D, r.texture);
      glUniform1i(alphaLocation, r.alpha ? 1 : 0);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
      ++calls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
  }
  // Clearing keeps the capacity, so the next frame reuses the memory.
  vertices_.clear();
  runs_.clear();
  glyphs_ = 0;
  return calls;
}

}  // namespace lb::frontend
