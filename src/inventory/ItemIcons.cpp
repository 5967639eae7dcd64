/*
 * Paints small icons from hard-coded shapes and hands them to the sprite resources. Recipes()
 * pairs each name with a paint function; Draw runs it on a fresh Canvas, whose shape methods all
 * go through Fill and Blend into a coverage mask and a colour buffer, and Finish then adds grime
 * and outline and packs the bytes. RegisterAll does this once for the whole list, and Get calls it
 * before looking a sprite up, so callers need no set-up step. Within a paint function the order of
 * calls is the layering: later shapes cover earlier ones.
 */
#include "inventory/ItemIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/widgets/Resources.h"

namespace item_icons {
namespace {

// Side of the square image in pixels; the header promises 64 to callers of Draw. Shapes scale with
// it, but the outline reach and the grime blocks are counted in pixels and would look finer on a
// larger image.
constexpr int kSize = 64;

// A tiny painter: shapes in unit coordinates (0..1, y down) composited in order with soft edges,
// then a dark outline round the silhouette and a little grime, so the icons read as worn objects.
class Canvas {
 public:
  Canvas() : mask_(static_cast<std::size_t>(kSize) * kSize, 0.0f) {}

  // Fills where `distance` (signed, negative inside, in unit coordinates) is inside.
  void Fill(const lb::Color& c, const std::function<float(float, float)>& distance) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Samples at pixel centres: column 0 is u = 0.5 / 64 = 0.0078 and column 63 is 0.9922.
        const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
        const float d = distance(u, v) * kSize;  // pixels
        // The edge is a ramp one pixel wide, centred on the contour: d of -0.5 or less gives full
        // cover, 0 gives half, 0.5 or more gives none. This relies on `distance` being close to a
        // true distance; one that grows too slowly blurs the edge.
        const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * c.a;
        if (cover <= 0.0f) continue;
        Blend(x, y, c, cover);
      }
  }
  // `hw` and `hh` are half sizes. `round` is taken out of them before it is added back as a
  // radius, so rounding trims the corners without growing the box; it must not exceed the smaller
  // half size.
  void Box(float cx, float cy, float hw, float hh, const lb::Color& c, float round = 0.0f) {
    Fill(c, [=](float u, float v) {
      const float dx = std::abs(u - cx) - hw + round, dy = std::abs(v - cy) - hh + round;
      // The hypot term is the distance outside the inner box, the min term the negative depth
      // inside it; one of them is zero at any point.
      return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - round;
    });
  }
  void Circle(float cx, float cy, float r, const lb::Color& c) {
    Fill(c, [=](float u, float v) { return std::hypot(u - cx, v - cy) - r; });
  }
  void Ellipse(float cx, float cy, float rx, float ry, const lb::Color& c) {
    // An approximate distance: the contour is exact, but the value grows too slowly along the
    // longer axis, so the edge is softer there. With radii 0.3 and 0.07 it changes by 0.07 / 0.3 =
    // 0.23 per pixel at the far ends, a ramp of about four pixels. Both radii must be non-zero.
    Fill(c, [=](float u, float v) { return (std::hypot((u - cx) / rx, (v - cy) / ry) - 1.0f) * std::min(rx, ry); });
  }
  void Ring(float cx, float cy, float r, float width, const lb::Color& c) {
    // `r` is the middle of the band, which reaches half of `width` to either side.
    Fill(c, [=](float u, float v) { return std::abs(std::hypot(u - cx, v - cy) - r) - width * 0.5f; });
  }
  // A thick line with round ends.
  void Segment(float ax, float ay, float bx, float by, float width, const lb::Color& c) {
    Fill(c, [=](float u, float v) {
      const float px = u - ax, py = v - ay, dx = bx - ax, dy = by - ay;
      // Position of the nearest point along the line; clamping it to the ends is what rounds them,
      // so the stroke reaches half a width past both points. The 1e-6 floor avoids dividing by
      // zero when the ends coincide, which then gives a dot.
      const float t = std::clamp((px * dx + py * dy) / std::max(dx * dx + dy * dy, 1e-6f), 0.0f, 1.0f);
      return std::hypot(px - dx * t, py - dy * t) - width * 0.5f;
    });
  }

  // Outline and grime; returns the finished pixels.
  std::vector<std::uint8_t> Finish(unsigned seed) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kSize) * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const int i = y * kSize + x;
        float a = mask_[static_cast<std::size_t>(i)];
        float r = Channel(i, 0), g = Channel(i, 1), b = Channel(i, 2);
        // Grime: a deterministic speckle that darkens the paint here and there.
        const unsigned h = Hash(static_cast<unsigned>(x / 2), static_cast<unsigned>(y / 2), seed);
        // Factor from 0.82 to just under 1, shared by a 2 x 2 block of pixels because the hash
        // takes x / 2 and y / 2. Blue is darkened slightly more, which warms the paint.
        const float grime = 0.82f + 0.18f * static_cast<float>(h % 1000u) / 1000.0f;
        r *= grime;
        g *= grime;
        b *= grime * 0.97f;
        // The outline: near-black where a neighbour is covered but this texel is not (fully).
        const float around = Neighbourhood(x, y);
        // An empty texel beside full paint has a = 0 and outline = 1, so it ends at alpha 0.85 in
        // pure outline colour. A fully covered texel gets outline = 0 and keeps its paint. Reads
        // mask_ and never writes it, so the outline cannot spread from its own result.
        const float outline = std::clamp(around - a, 0.0f, 1.0f);
        const float total = std::min(1.0f, a + outline * 0.85f);
        // Mixes paint and outline by their share of the final alpha. Texels with neither are
        // skipped, since the share would be 0 / 0.
        if (total > 0.0f) {
          const float w = a / total;
          r = r * w + 0.04f * (1.0f - w);
          g = g * w + 0.03f * (1.0f - w);
          b = b * w + 0.03f * (1.0f - w);
        }
        a = total;
        out[static_cast<std::size_t>(i) * 4 + 0] = Byte(r);
        out[static_cast<std::size_t>(i) * 4 + 1] = Byte(g);
        out[static_cast<std::size_t>(i) * 4 + 2] = Byte(b);
        out[static_cast<std::size_t>(i) * 4 + 3] = Byte(a);
      }
    return out;
  }

 private:
  // Source-over compositing with colours that are not premultiplied by alpha.
  void Blend(int x, int y, const lb::Color& c, float cover) {
    const std::size_t i = static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x);
    const float a = mask_[i];
    // Half cover on an empty texel gives alpha 0.5 and the unmixed paint colour; on an opaque one
    // it gives alpha 1 and the average of both colours. Dividing by outA is what keeps soft edges
    // from darkening.
    const float outA = cover + a * (1.0f - cover);
    for (int k = 0; k < 3; ++k) {
      const float src = k == 0 ? c.r : (k == 1 ? c.g : c.b);
      const float dst = colour_[i * 3 + static_cast<std::size_t>(k)];
      colour_[i * 3 + static_cast<std::size_t>(k)] =
          outA > 0.0f ? (src * cover + dst * a * (1.0f - cover)) / outA : 0.0f;
    }
    mask_[i] = outA;
  }
  float Channel(int i, int k) const { return colour_[static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(k)]; }
  float Neighbourhood(int x, int y) const {
    float best = 0.0f;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int nx = x + dx, ny = y + dy;
        // Skips texels off the image and the four corners of the 5 x 5 square (4 + 4 > 5), leaving
        // a roughly round reach of two pixels. The texel itself counts, so the result is never
        // below its own coverage.
        if (nx < 0 || ny < 0 || nx >= kSize || ny >= kSize || dx * dx + dy * dy > 5) continue;
        best = std::max(best, mask_[static_cast<std::size_t>(ny) * kSize + static_cast<std::size_t>(nx)]);
      }
    return best;
  }
  // Relies on unsigned wrap-around, which is well defined; the same position and seed give the
  // same speckle.
  static unsigned Hash(unsigned x, unsigned y, unsigned seed) {
    unsigned h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
  }
  static std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  }

  // Accumulated alpha per texel, row by row from the top; colour_ holds three floats per texel in
  // the same order.
  std::vector<float> mask_;
  std::vector<float> colour_ = std::vector<float>(static_cast<std::size_t>(kSize) * kSize * 3, 0.0f);
};

// The worn palette.
const lb::Color kBrass{0.62f, 0.5f, 0.26f, 1.0f}, kBrassDark{0.4f, 0.31f, 0.15f, 1.0f};
const lb::Color kSteel{0.42f, 0.43f, 0.44f, 1.0f}, kSteelDark{0.22f, 0.23f, 0.24f, 1.0f};
const lb::Color kPaper{0.78f, 0.74f, 0.63f, 1.0f}, kInk{0.25f, 0.22f, 0.2f, 1.0f};
const lb::Color kBone{0.82f, 0.78f, 0.68f, 1.0f}, kRust{0.45f, 0.18f, 0.1f, 1.0f};
// kBlood has alpha 0.9, so a tenth of the paint beneath shows through, while an opaque texel stays
// opaque.
const lb::Color kBlood{0.45f, 0.06f, 0.05f, 0.9f}, kAmber{0.95f, 0.66f, 0.25f, 1.0f};

void Key(Canvas& c) {
  c.Ring(0.3f, 0.32f, 0.14f, 0.09f, kBrass);
  c.Segment(0.4f, 0.42f, 0.8f, 0.82f, 0.08f, kBrass);
  c.Segment(0.66f, 0.68f, 0.58f, 0.76f, 0.07f, kBrass);
  c.Segment(0.76f, 0.78f, 0.68f, 0.86f, 0.07f, kBrass);
  c.Ring(0.3f, 0.32f, 0.14f, 0.02f, kBrassDark);
}
void Flashlight(Canvas& c) {
  c.Segment(0.2f, 0.78f, 0.58f, 0.4f, 0.16f, kSteelDark);
  c.Segment(0.58f, 0.4f, 0.72f, 0.26f, 0.26f, kSteel);
  c.Circle(0.76f, 0.22f, 0.1f, lb::Color(0.9f, 0.85f, 0.55f, 1.0f));
  c.Circle(0.76f, 0.22f, 0.05f, lb::Color(1.0f, 0.97f, 0.8f, 1.0f));
  c.Box(0.4f, 0.58f, 0.035f, 0.035f, kRust);
  // Short strokes at right angles to the body, starting on its centre line; t = 0.3 runs from
  // (0.29, 0.69) to (0.33, 0.73).
  for (float t : {0.3f, 0.4f, 0.5f})
    c.Segment(0.2f + t * 0.3f, 0.78f - t * 0.3f, 0.24f + t * 0.3f, 0.82f - t * 0.3f, 0.02f, kSteel);
}
void Battery(Canvas& c) {
  c.Box(0.5f, 0.56f, 0.17f, 0.32f, lb::Color(0.2f, 0.24f, 0.18f, 1.0f), 0.03f);
  c.Box(0.5f, 0.36f, 0.17f, 0.1f, lb::Color(0.66f, 0.56f, 0.2f, 1.0f));
  c.Box(0.5f, 0.2f, 0.07f, 0.04f, kSteel);
  c.Box(0.5f, 0.86f, 0.17f, 0.02f, kSteelDark);
  // Two crossed bars form a plus sign on the label.
  c.Box(0.5f, 0.62f, 0.03f, 0.08f, kBone);
  c.Box(0.5f, 0.62f, 0.08f, 0.025f, kBone);
}
void Lantern(Canvas& c) {
  c.Ring(0.5f, 0.2f, 0.12f, 0.035f, kSteelDark);
  c.Box(0.5f, 0.3f, 0.22f, 0.04f, kSteel, 0.02f);
  // Alpha 0.85 with no paint behind it, so the body stays partly transparent in the finished icon
  // except where the flame covers it.
  c.Box(0.5f, 0.56f, 0.18f, 0.22f, lb::Color(0.55f, 0.35f, 0.12f, 0.85f), 0.04f);
  c.Ellipse(0.5f, 0.6f, 0.07f, 0.11f, kAmber);
  c.Ellipse(0.5f, 0.63f, 0.03f, 0.05f, lb::Color(1.0f, 0.92f, 0.7f, 1.0f));
  for (float x : {0.33f, 0.67f}) c.Box(x, 0.56f, 0.02f, 0.22f, kSteelDark);
  c.Box(0.5f, 0.84f, 0.24f, 0.05f, kSteel, 0.02f);
}
void OilCan(Canvas& c) {
  c.Box(0.46f, 0.6f, 0.24f, 0.26f, kRust, 0.04f);
  c.Box(0.46f, 0.56f, 0.24f, 0.06f, lb::Color(0.62f, 0.5f, 0.3f, 1.0f));
  c.Segment(0.62f, 0.38f, 0.86f, 0.18f, 0.06f, kSteel);
  c.Box(0.36f, 0.3f, 0.06f, 0.04f, kSteelDark);
  c.Segment(0.3f, 0.36f, 0.6f, 0.36f, 0.03f, kSteelDark);
  c.Circle(0.52f, 0.76f, 0.04f, kBlood);
}
void Candle(Canvas& c) {
  c.Ellipse(0.5f, 0.84f, 0.3f, 0.07f, kSteel);
  c.Box(0.5f, 0.6f, 0.11f, 0.22f, kBone, 0.03f);
  c.Ellipse(0.44f, 0.55f, 0.03f, 0.09f, lb::Color(0.9f, 0.87f, 0.78f, 1.0f));
  c.Segment(0.5f, 0.38f, 0.5f, 0.32f, 0.02f, kInk);
  c.Ellipse(0.5f, 0.24f, 0.06f, 0.1f, kAmber);
  c.Ellipse(0.5f, 0.27f, 0.025f, 0.05f, lb::Color(1.0f, 0.95f, 0.75f, 1.0f));
}
void Bandage(Canvas& c) {
  c.Box(0.66f, 0.7f, 0.2f, 0.08f, kBone, 0.02f);
  c.Circle(0.4f, 0.5f, 0.26f, kBone);
  c.Ring(0.4f, 0.5f, 0.17f, 0.02f, lb::Color(0.62f, 0.58f, 0.5f, 1.0f));
  c.Circle(0.4f, 0.5f, 0.07f, lb::Color(0.55f, 0.5f, 0.42f, 1.0f));
  c.Circle(0.76f, 0.72f, 0.05f, kBlood);
}
void Pills(Canvas& c) {
  c.Box(0.5f, 0.6f, 0.2f, 0.28f, lb::Color(0.36f, 0.2f, 0.1f, 0.95f), 0.05f);
  c.Box(0.5f, 0.24f, 0.22f, 0.08f, kBone, 0.02f);
  c.Box(0.5f, 0.62f, 0.2f, 0.11f, kPaper);
  c.Segment(0.38f, 0.6f, 0.62f, 0.6f, 0.02f, kInk);
  c.Segment(0.38f, 0.66f, 0.54f, 0.66f, 0.02f, kInk);
}
void Paper(Canvas& c, bool torn) {
  if (torn) {
    c.Fill(kPaper, [](float u, float v) {
      // Pushes the right edge out by 0 to 0.04. The sine's absolute value repeats every pi / 40 =
      // 0.079 in v, which makes about nine teeth down the sheet.
      const float jag = 0.04f * std::abs(std::sin(v * 40.0f));
      const float dx = std::max(0.2f - u, u - (0.62f + jag)), dy = std::abs(v - 0.5f) - 0.36f;
      return std::max(dx, dy);
    });
  } else {
    c.Box(0.5f, 0.5f, 0.3f, 0.38f, kPaper);
    c.Box(0.72f, 0.16f, 0.08f, 0.04f, lb::Color(0.6f, 0.57f, 0.48f, 1.0f));
  }
  for (int i = 0; i < 7; ++i) {
    const float y = 0.24f + static_cast<float>(i) * 0.075f;
    // Torn lines stop at 0.56, short of the edge's narrowest point at 0.62. On the whole sheet the
    // third and sixth lines end early, like the ends of paragraphs.
    c.Segment(0.28f, y, torn ? 0.56f : (i % 3 == 2 ? 0.55f : 0.72f), y, 0.018f, kInk);
  }
  c.Circle(0.66f, 0.78f, 0.05f, kBlood);
}
void Revolver(Canvas& c) {
  c.Box(0.5f, 0.34f, 0.34f, 0.05f, kSteelDark);
  c.Box(0.44f, 0.4f, 0.1f, 0.09f, kSteel, 0.03f);
  // Must follow the box above, which spans x 0.34 to 0.54 and would otherwise hide these lines.
  for (float x : {0.38f, 0.44f, 0.5f}) c.Segment(x, 0.34f, x, 0.46f, 0.012f, kSteelDark);
  c.Segment(0.28f, 0.42f, 0.16f, 0.78f, 0.13f, lb::Color(0.35f, 0.22f, 0.14f, 1.0f));
  c.Ring(0.4f, 0.54f, 0.06f, 0.025f, kSteelDark);
  c.Box(0.82f, 0.29f, 0.02f, 0.03f, kSteel);
}
void Bullets(Canvas& c) {
  for (float x : {0.3f, 0.5f, 0.7f}) {
    // The exact float comparison holds because x is taken from the same 0.5f literal in the list.
    const float top = x == 0.5f ? 0.22f : 0.3f;
    c.Box(x, top + 0.32f, 0.07f, 0.24f, kBrass, 0.01f);
    c.Ellipse(x, top + 0.06f, 0.07f, 0.1f, lb::Color(0.5f, 0.36f, 0.25f, 1.0f));
    c.Box(x, top + 0.55f, 0.08f, 0.025f, kBrassDark);
  }
}
void Backpack(Canvas& c) {
  c.Ring(0.5f, 0.2f, 0.1f, 0.04f, lb::Color(0.24f, 0.22f, 0.14f, 1.0f));
  c.Box(0.5f, 0.58f, 0.28f, 0.32f, lb::Color(0.3f, 0.3f, 0.18f, 1.0f), 0.1f);
  c.Box(0.5f, 0.42f, 0.28f, 0.12f, lb::Color(0.36f, 0.35f, 0.21f, 1.0f), 0.08f);
  c.Box(0.5f, 0.72f, 0.16f, 0.1f, lb::Color(0.26f, 0.26f, 0.15f, 1.0f), 0.03f);
  c.Box(0.5f, 0.5f, 0.03f, 0.04f, kBrass);
}

struct Recipe {
  const char* name;
  std::function<void(Canvas&)> draw;
};

// Order matters as well as content: Draw derives the grime seed from the position, so inserting or
// moving an entry changes the speckle of those after it. Append new icons to keep the others as
// they are.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"key", Key},
      {"flashlight", Flashlight},
      {"battery", Battery},
      {"lantern", Lantern},
      {"oilcan", OilCan},
      {"candle", Candle},
      {"bandage", Bandage},
      {"pills", Pills},
      {"paper", [](Canvas& c) { Paper(c, false); }},
      {"paper_torn", [](Canvas& c) { Paper(c, true); }},
      {"revolver", Revolver},
      {"bullets", Bullets},
      {"backpack", Backpack},
  };
  return recipes;
}

}  // namespace

std::vector<std::uint8_t> Draw(std::string_view name) {
  unsigned seed = 7;
  for (const Recipe& recipe : Recipes()) {
    // Counts skipped entries too, so "key" gets seed 8, "flashlight" 9 and "backpack" 20.
    ++seed;
    if (name != recipe.name) continue;
    Canvas canvas;
    recipe.draw(canvas);
    return canvas.Finish(seed);
  }
  return {};
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const Recipe& recipe : Recipes()) names.emplace_back(recipe.name);
  return names;
}

void RegisterAll() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (const Recipe& recipe : Recipes()) {
    auto texture = std::make_shared<lb::Texture>(std::string("Items/") + recipe.name, kSize, kSize);
    texture->pixels = Draw(recipe.name);
    // Clamping keeps bilinear sampling at the border from blending in the opposite edge.
    texture->wrapMode = lb::TextureWrapMode::Clamp;
    texture->filterMode = lb::FilterMode::Bilinear;
    auto sprite = std::make_shared<lb::Sprite>();
    sprite->name = texture->name;
    sprite->texture = texture;
    lb::Resources::RegisterSprite(sprite->name, sprite);
  }
}

// Matches against the recipe list first, so an unknown name returns null without reaching the
// resource lookup.
lb::SpritePtr Get(std::string_view name) {
  RegisterAll();
  if (name.empty()) return nullptr;
  for (const Recipe& recipe : Recipes())
    if (name == recipe.name) return lb::Resources::LoadSprite(std::string("Items/") + recipe.name);
  return nullptr;
}

}  // namespace item_icons
