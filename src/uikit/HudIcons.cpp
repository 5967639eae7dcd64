/*
 * Draws the HUD icons from signed distance functions. Register hands each shape to Paint, which
 * evaluates it at every pixel centre, turns the distance into ink and halo coverage and registers
 * the sprite under its path. Shapes are boxes, circles and rings joined by Union and trimmed by
 * Cut. Their measures are fractions of the icon's side, so they do not depend on the pixel size,
 * while the edge and the halo are measured in pixels.
 */
#include "uikit/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/render/Texture.h"
#include "platform/widgets/Resources.h"

namespace hud_icons {
namespace {

// Distance fields in the icon's unit square (0,0 top-left, 1,1 bottom-right); negative inside.
using Field = std::function<float(float x, float y)>;

// `hw` and `hh` are half sizes about the centre. Outside, the first term is the distance to the
// nearest edge or corner; inside it is 0 and the second term gives the depth to the nearest edge.
// The centre of a box with half sizes 0.3 and 0.1 yields -0.1.
float Box(float x, float y, float cx, float cy, float hw, float hh) {
  const float dx = std::abs(x - cx) - hw, dy = std::abs(y - cy) - hh;
  const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f);
}
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// `w` is half the stroke's width, as the stroke reaches that far to both sides of radius `r`.
float Ring(float x, float y, float cx, float cy, float r, float w) { return std::abs(Circle(x, y, cx, cy, r)) - w; }
float Union(float a, float b) { return std::min(a, b); }
// Removes `b` from `a`: inside `b` the term -b is positive, so the maximum puts the point outside.
float Cut(float a, float b) { return std::max(a, -b); }

struct Colour {
  float r, g, b;
};

// Paints `field` in `ink` over a dark halo, with a faint scratch pattern worn into the ink.
lb::SpritePtr Paint(const std::string& path, int size, const Colour& ink, const Field& field) {
  auto texture = std::make_shared<lb::Texture>(path, size, size);
  texture->wrapMode = lb::TextureWrapMode::Clamp;
  texture->filterMode = lb::FilterMode::Bilinear;
  texture->pixels.resize(static_cast<size_t>(size) * size * 4);
  const float px = 1.0f / static_cast<float>(size);
  for (int j = 0; j < size; ++j) {
    for (int i = 0; i < size; ++i) {
      const float x = (static_cast<float>(i) + 0.5f) * px, y = (static_cast<float>(j) + 0.5f) * px;
      const float d = field(x, y);
      // A ramp one pixel wide smooths the outline: half a pixel inside gives 1, on the outline
      // 0.5, half a pixel outside 0.
      const float inkA = std::clamp(0.5f - d / px, 0.0f, 1.0f);
      // Full strength (0.55) up to 1.5 pixels outside the outline, then fading to nothing at 3.5
      // pixels.
      const float haloA = std::clamp(0.5f - (d - 2.5f * px) / (2.0f * px), 0.0f, 1.0f) * 0.55f;
      const float wear = 0.85f + 0.15f * std::sin(static_cast<float>(i * 7 + j * 13) * 0.9f);
      const float a = std::max(inkA, haloA);
      // The ink's share of the alpha scales the colour, so pixels with halo alone come out black.
      // On the outline inkA is 0.5 and haloA 0.55, which gives 0.91. The test avoids 0/0 in empty
      // pixels.
      const float k = a > 0.0f ? inkA / a : 0.0f;
      std::uint8_t* p = &texture->pixels[(static_cast<size_t>(j) * size + i) * 4];
      p[0] = static_cast<std::uint8_t>(255.0f * ink.r * wear * k);
      p[1] = static_cast<std::uint8_t>(255.0f * ink.g * wear * k);
      p[2] = static_cast<std::uint8_t>(255.0f * ink.b * wear * k);
      p[3] = static_cast<std::uint8_t>(255.0f * a);
    }
  }
  auto sprite = std::make_shared<lb::Sprite>();
  sprite->name = path;
  sprite->texture = std::move(texture);
  lb::Resources::RegisterSprite(path, sprite);
  return sprite;
}

float Padlock(float x, float y) {
  // The cut box spans y 0.42 to 0.62 and takes away the ring's lower part; the legs at x 0.5 -/+
  // 0.17 carry the arc down into the body.
  const float shackle = Cut(Ring(x, y, 0.5f, 0.36f, 0.17f, 0.045f), Box(x, y, 0.5f, 0.52f, 0.3f, 0.1f));
  const float legs = Union(Box(x, y, 0.33f, 0.43f, 0.045f, 0.08f), Box(x, y, 0.67f, 0.43f, 0.045f, 0.08f));
  // Subtracting 0.03 grows the box by that much and rounds its corners.
  const float body = Box(x, y, 0.5f, 0.67f, 0.27f, 0.19f) - 0.03f;
  const float hole = Union(Circle(x, y, 0.5f, 0.62f, 0.055f), Box(x, y, 0.5f, 0.72f, 0.025f, 0.07f));
  return Union(Union(shackle, legs), Cut(body, hole));
}

float Key(float x, float y) {
  const float bow = Ring(x, y, 0.28f, 0.5f, 0.14f, 0.05f);
  const float shaft = Box(x, y, 0.62f, 0.5f, 0.22f, 0.04f);
  const float teeth = Union(Box(x, y, 0.72f, 0.6f, 0.035f, 0.07f), Box(x, y, 0.82f, 0.58f, 0.035f, 0.05f));
  return Union(Union(bow, shaft), teeth);
}

// A convex polygon (corners left, bottom, right, top on screen, y down): the largest distance past
// its edges.
float Convex(float x, float y, std::initializer_list<std::pair<float, float>> corners) {
  float d = -1.0f;
  const auto* c = corners.begin();
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto [ax, ay] = c[i];
    const auto [bx, by] = c[(i + 1) % n];
    const float ex = bx - ax, ey = by - ay, len = std::hypot(ex, ey);
    // The cross product over the edge's length is the signed distance to the edge's line. It is
    // negative inside only for corners in the order given above; the reverse order would flip the
    // sign. Two equal neighbouring corners would make the length 0.
    d = std::max(d, ((y - ay) * ex - (x - ax) * ey) / len);
  }
  return d;
}

float Heart(float x, float y) {
  // Two lobes over a point, a little lopsided as if drawn by hand.
  const float lobes = Union(Circle(x, y, 0.34f, 0.38f, 0.175f), Circle(x, y, 0.655f, 0.385f, 0.17f));
  const float point = Convex(x, y, {{0.18f, 0.44f}, {0.5f, 0.86f}, {0.82f, 0.44f}, {0.5f, 0.36f}});
  return Union(lobes, point);
}

float Battery(float x, float y) {
  // The absolute value turns the filled box into an outline reaching 0.035 to each side of its
  // edge, with the middle left empty.
  const float shell = std::abs(Box(x, y, 0.47f, 0.5f, 0.36f, 0.2f) - 0.02f) - 0.035f;
  const float tip = Box(x, y, 0.9f, 0.5f, 0.04f, 0.08f);
  return Union(shell, tip);
}

float ShutEye(float x, float y) {
  // The lower lid's curve and its lashes: an eye kept shut in the dark.
  const float lid = Cut(Ring(x, y, 0.5f, 0.16f, 0.36f, 0.06f), Box(x, y, 0.5f, 0.26f, 0.5f, 0.26f));
  float lashes = 1.0f;
  for (float t : {-0.6f, -0.2f, 0.2f, 0.6f}) {
    // `t` is an angle in radians from straight down about the ring's centre; a lash runs outwards
    // from radius 0.36 to 0.56.
    const float ax = 0.5f + 0.36f * std::sin(t), ay = 0.16f + 0.36f * std::cos(t);
    const float bx = 0.5f + 0.56f * std::sin(t), by = 0.16f + 0.56f * std::cos(t);
    const float vx = bx - ax, vy = by - ay;
    // The nearest point along the lash, 0 at its root and 1 at its tip; the clamp keeps it on the
    // segment and gives round ends.
    const float h = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    lashes = std::min(lashes, std::hypot(x - ax - vx * h, y - ay - vy * h) - 0.04f);
  }
  return Union(lid, lashes);
}

}  // namespace

void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  const Colour bone{0.86f, 0.84f, 0.78f}, blood{0.62f, 0.08f, 0.07f}, rust{0.78f, 0.5f, 0.22f};
  Paint("Crosshair/Locked", 48, rust, Padlock);
  Paint("Hud/Key", 48, {0.9f, 0.78f, 0.42f}, Key);
  Paint("Hud/Health", 48, blood, Heart);
  Paint("Hud/Battery", 48, bone, Battery);
  Paint("Hud/Hidden", 48, bone, ShutEye);
}

}  // namespace hud_icons
