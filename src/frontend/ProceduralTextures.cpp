/*
 * Paints small RGBA textures from a recipe name, with no image files. Classify turns the name into
 * a Recipe by keyword, then GenerateProceduralTexture calls Texel for each pixel and converts the
 * float colour and alpha to bytes. The patterns are built from Hash, ValueNoise and Fractal, which
 * depend only on their arguments, so the same name and size give the same picture each time. Each
 * recipe uses its own noise seeds, which keeps their grain from looking alike.
 */
#include "frontend/ProceduralTextures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace lb::frontend {
namespace {

// Integer hash noise in 0..1, stable across platforms.
float Hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps by definition, so large products and negative coordinates are well
  // defined here; signed ints could overflow.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 16 bits give 65536 levels, with both 0 and 1 reachable.
  return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// Smooth value noise with wrapping period `period` cells, so textures tile.
float ValueNoise(float x, float y, int period, int seed) {
  // floor, not a plain cast, so that negative coordinates land in the right cell: -0.25 is in cell
  // -1 at fraction 0.75.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int ix, int iy) {
    // The remainder of a negative int is negative in C++, hence the added period: with period 4,
    // cell -1 maps to 3 and cell 4 to 0. The period must not be 0.
    return Hash(((ix % period) + period) % period, ((iy % period) + period) % period, seed);
  };
  // Smoothstep weights have zero slope at both ends of a cell, which hides the grid lines that
  // straight interpolation would show. A fraction of 0.25 becomes 0.15625.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

// Sums four layers of noise, each with twice the cells and half the weight of the one before;
// baseCells 4 gives 4, 8, 16 and 32 cells. Passing the cell count as the period makes every layer
// wrap at u or v = 1. The layers use seeds from seed to seed + 3.
float Fractal(float u, float v, int baseCells, int seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  int cells = baseCells;
  for (int o = 0; o < 4; ++o) {
    sum += ValueNoise(u * static_cast<float>(cells), v * static_cast<float>(cells), cells, seed + o) * amp;
    norm += amp;
    amp *= 0.5f;
    cells *= 2;
  }
  // The weights 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375; dividing by that sum restores the
  // full 0..1 range.
  return sum / norm;
}

struct Rgb {
  float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }

enum class Recipe {
  Tiles,
  Concrete,
  Wall,
  Wood,
  Metal,
  Chalkboard,
  Skin,
  Cloth,
  Brick,
  Checker,
  Noise,
  Blood,
  BloodHitLeft,
  BloodHitRight,
  BloodHitFront,
  BloodHitBehind,
  BloodPool,
  Circle,
  Ring,
  Arrow,
  Gradient,
  White
};

// Looks for keywords anywhere in the lower-cased name, and the first match wins, so the order of
// the tests is part of the behaviour: "concrete wall" is Concrete, not Wall. A new keyword that
// contains an existing one has to be tested before it.
Recipe Classify(std::string_view recipe, bool& known) {
  std::string s(recipe);
  // tolower is undefined for negative values other than EOF, so the characters go in as unsigned
  // char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  known = true;
  auto has = [&](const char* w) { return s.find(w) != std::string::npos; };
  if (has("chalk") || has("board")) return Recipe::Chalkboard;
  if (has("tile") || has("floor")) return Recipe::Tiles;
  if (has("concrete")) return Recipe::Concrete;
  if (has("wall") || has("paint")) return Recipe::Wall;
  if (has("wood")) return Recipe::Wood;
  if (has("metal") || has("locker")) return Recipe::Metal;
  if (has("skin")) return Recipe::Skin;
  if (has("cloth")) return Recipe::Cloth;
  if (has("brick")) return Recipe::Brick;
  if (has("checker")) return Recipe::Checker;
  // The longer blood names are tested before plain "blood", which would otherwise catch them all.
  // A "bloodhit" without left, right or behind is treated as a front hit.
  if (has("bloodhit")) {
    if (has("left")) return Recipe::BloodHitLeft;
    if (has("right")) return Recipe::BloodHitRight;
    if (has("behind")) return Recipe::BloodHitBehind;
    return Recipe::BloodHitFront;
  }
  if (has("bloodpool")) return Recipe::BloodPool;
  if (has("blood")) return Recipe::Blood;
  if (has("noise")) return Recipe::Noise;
  if (has("ring")) return Recipe::Ring;
  if (has("circle") || has("dot")) return Recipe::Circle;
  if (has("arrow")) return Recipe::Arrow;
  if (has("gradient")) return Recipe::Gradient;
  // An empty name and "white" ask for plain white; any other name that gets this far is also
  // painted white but reported as unknown.
  known = s.empty() || s == "white";
  return Recipe::White;
}

// Colour and alpha of one texel at (u, v) in 0..1, v down.
void Texel(Recipe recipe, float u, float v, int px, int py, Rgb& c, float& a) {
  // Opaque unless a recipe sets its own alpha. px and py serve the per-pixel details (specks,
  // weave, drops), whose size is fixed in pixels, while everything based on u and v scales with
  // the texture.
  a = 1.0f;
  switch (recipe) {
    case Recipe::Tiles: {
      // Four tiles across with dark grout; alternate tiles slightly different in tone.
      const float tu = u * 4, tv = v * 4;
      const int ix = static_cast<int>(tu), iy = static_cast<int>(tv);
      // Position within the tile: u = 0.3 gives tu = 1.2, so tile 1 at 0.2, which is past the 0.04
      // grout line.
      const float fu = tu - static_cast<float>(ix), fv = tv - static_cast<float>(iy);
      const bool grout = fu < 0.04f || fv < 0.04f;
      // Neighbours differ in the parity of ix + iy. Four tiles is an even count, so the
      // alternation carries on when the texture repeats.
      const float tone = ((ix + iy) & 1) ? 0.82f : 0.95f;
      const float dirt = Fractal(u, v, 4, 11) * 0.25f;
      c = grout ? Rgb{0.35f, 0.34f, 0.32f} : Scale(Rgb{0.92f, 0.9f, 0.85f}, tone - dirt);
      break;
    }
    case Recipe::Concrete: {
      const float n = Fractal(u, v, 4, 3);
      // Hash is close to uniform, so a threshold of 0.93 darkens about 7% of the pixels.
      const float speck = Hash(px, py, 5) > 0.93f ? -0.12f : 0.0f;
      c = Scale(Rgb{0.62f, 0.62f, 0.6f}, 0.75f + n * 0.4f + speck);
      break;
    }
    case Recipe::Wall: {
      // Painted plaster: a lower band and faint vertical streaks of grime.
      const float n = Fractal(u, v, 2, 7) * 0.15f;
      // Sixteen cells across but only 1.5 down stretch the noise into vertical streaks.
      const float streak = ValueNoise(u * 16, v * 1.5f, 16, 9) * 0.1f;
      Rgb base = v > 0.62f ? Rgb{0.55f, 0.62f, 0.58f} : Rgb{0.86f, 0.84f, 0.76f};
      // Runs after the band colour is chosen and replaces it with a dark dividing line, from v =
      // 0.605 to 0.635.
      if (std::fabs(v - 0.62f) < 0.015f) base = Rgb{0.35f, 0.38f, 0.36f};
      c = Scale(base, 1.0f - n - streak);
      break;
    }
    case Recipe::Wood: {
      // Six sine waves across, with noise shifting the phase by up to three turns so that the
      // grain wanders. The last step maps -1..1 to 0..1 for Mix.
      const float grain = std::sin((u * 6 + Fractal(u, v, 2, 13) * 3.0f) * 6.2831853f) * 0.5f + 0.5f;
      // The first 3% of each quarter of the height is darkened as the gap between planks.
      const float plank = std::fmod(v * 4, 1.0f) < 0.03f ? 0.55f : 1.0f;
      c = Scale(Mix(Rgb{0.45f, 0.28f, 0.15f}, Rgb{0.62f, 0.42f, 0.24f}, grain), plank);
      break;
    }
    case Recipe::Metal: {
      // Brushed sheet with vent slots near the top and a seam down the middle.
      const float brush = ValueNoise(u * 2, v * 64, 2, 17) * 0.12f;
      // v * 40 makes a slot period of 0.025 of the height, dark for 45% of it, inside the window
      // set by the other limits.
      const bool slot = v > 0.08f && v < 0.22f && std::fmod(v * 40, 1.0f) < 0.45f && u > 0.2f && u < 0.8f;
      const bool seam = std::fabs(u - 0.5f) < 0.01f || u < 0.02f || u > 0.98f;
      c = (slot || seam) ? Rgb{0.12f, 0.12f, 0.13f} : Scale(Rgb{0.72f, 0.74f, 0.76f}, 0.85f + brush);
      break;
    }
    case Recipe::Chalkboard: {
      const float n = Fractal(u, v, 4, 21);
      const float smear = ValueNoise(u * 8, v * 3, 8, 23) > 0.7f ? 0.08f : 0.0f;
      const bool frame = u < 0.03f || u > 0.97f || v < 0.05f || v > 0.95f;
      c = frame ? Rgb{0.4f, 0.27f, 0.15f} : Rgb{0.12f + n * 0.06f + smear, 0.2f + n * 0.06f + smear, 0.15f + smear};
      break;
    }
    case Recipe::Skin: {
      const float n = Fractal(u, v, 4, 31);
      c = Scale(Rgb{0.85f, 0.72f, 0.62f}, 0.85f + n * 0.2f);
      break;
    }
    case Recipe::Cloth: {
      // Parity of the pixel coordinates gives a weave one pixel fine at any texture size.
      const bool weave = ((px + py) & 1) == 0;
      const float n = Fractal(u, v, 4, 41) * 0.2f;
      c = Scale(Rgb{0.8f, 0.8f, 0.82f}, (weave ? 0.92f : 0.8f) - n);
      break;
    }
    case Recipe::Brick: {
      const float tv = v * 8;
      const int row = static_cast<int>(tv);
      // Odd rows shift by half a brick. With eight rows, an even number, the bond continues when
      // the texture repeats vertically.
      const float tu = u * 4 + ((row & 1) ? 0.5f : 0.0f);
      const bool mortar = tv - static_cast<float>(row) < 0.1f || tu - std::floor(tu) < 0.05f;
      // Hashing the brick's column and row, not the pixel, gives one tone to the whole brick.
      const float n = Hash(static_cast<int>(tu), row, 51) * 0.2f;
      c = mortar ? Rgb{0.7f, 0.68f, 0.62f} : Scale(Rgb{0.62f, 0.28f, 0.2f}, 0.85f + n);
      break;
    }
    case Recipe::Checker: {
      const bool on = ((static_cast<int>(u * 8) + static_cast<int>(v * 8)) & 1) != 0;
      c = on ? Rgb{0.9f, 0.9f, 0.9f} : Rgb{0.3f, 0.3f, 0.3f};
      break;
    }
    case Recipe::Noise: {
      const float n = Fractal(u, v, 4, 61);
      c = {n, n, n};
      break;
    }
    case Recipe::Blood: {
      // Splatters from the screen edges inwards; alpha carries the shape, so an overlay can fade it.
      const float du = u - 0.5f, dv = v - 0.5f;
      const float edge = std::sqrt(du * du + dv * dv) * 1.6f;
      const float n = Fractal(u, v, 4, 71);
      // Edge distance is 0 at the centre, 0.8 at the middle of a side and about 1.13 in a corner.
      // The centre therefore stays clear even at n = 1 (0.7 - 0.75 is below 0), while the corners
      // are opaque even at n = 0.
      a = std::clamp((edge + n * 0.7f - 0.75f) * 3.0f, 0.0f, 1.0f);
      c = Scale(Rgb{0.55f, 0.02f, 0.02f}, 0.6f + n * 0.5f);
      break;
    }
    case Recipe::BloodHitLeft:
    case Recipe::BloodHitRight:
    case Recipe::BloodHitFront:
    case Recipe::BloodHitBehind: {
      // A hit's mark: a red edge on the side she struck from, thick and ragged, with drops flung
      // inwards. Front: round the whole frame; behind: along the bottom and up both sides.
      float e = 1.0f;  // 0 at the struck edge, 1 well inside
      if (recipe == Recipe::BloodHitLeft) e = u;
      if (recipe == Recipe::BloodHitRight) e = 1.0f - u;
      if (recipe == Recipe::BloodHitFront) e = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v)) * 1.6f;
      // The factor of 1.8 makes e grow faster from the sides, so their bands are narrower than the
      // one along the bottom.
      if (recipe == Recipe::BloodHitBehind) e = std::min(1.0f - v, std::min(u, 1.0f - u) * 1.8f);
      const float n = Fractal(u, v, 4, 73);
      // At the middle noise value 0.5, e = 0 clamps to 1, e = 0.2 gives 0.36 and e = 0.26 gives 0.
      // Noise moves that border by up to 0.09 either way, which makes it ragged.
      const float edge = std::clamp((0.26f - e + (n - 0.5f) * 0.18f) * 6.0f, 0.0f, 1.0f);
      // Integer division lets each 3 by 3 block of pixels share one hash, so a drop is a small
      // square and not a single pixel.
      const float drops = Hash(px / 3, py / 3, 77) > 0.985f && e < 0.5f ? 1.0f : 0.0f;
      a = std::max(edge, drops * 0.9f);
      c = Scale(Rgb{0.62f, 0.02f, 0.02f}, 0.55f + n * 0.6f);
      break;
    }
    case Recipe::BloodPool: {
      // A pool of blood on the floor, with a splash of drops round it.
      const float du = u - 0.5f, dv = v - 0.5f;
      const float d = std::sqrt(du * du + dv * dv) * 2.0f;
      const float n = Fractal(u, v, 3, 79);
      // Without noise the pool is solid up to about d = 0.5 and gone at 0.62. Noise shifts this by
      // up to 0.25, so the pool ends by 0.87, before the texture's border at d = 1.
      const float pool = std::clamp((0.62f - d + (n - 0.5f) * 0.5f) * 8.0f, 0.0f, 1.0f);
      const float drops = Hash(px / 2, py / 2, 83) > 0.97f && d < 0.95f ? 1.0f : 0.0f;
      a = std::max(pool, drops) * 0.92f;
      c = Scale(Rgb{0.30f, 0.01f, 0.01f}, 0.7f + n * 0.5f);
      break;
    }
    case Recipe::Circle:
    case Recipe::Ring: {
      const float du = u - 0.5f, dv = v - 0.5f;
      const float d = std::sqrt(du * du + dv * dv) * 2.0f;
      // The factor of 24 fades the rim over 1/24 of the radius, which smooths the edge. For a
      // ring, the inner rim fades in the same way outwards from 0.78.
      const float outer = std::clamp((1.0f - d) * 24.0f, 0.0f, 1.0f);
      const float inner = recipe == Recipe::Ring ? std::clamp((d - 0.78f) * 24.0f, 0.0f, 1.0f) : 1.0f;
      a = outer * inner;
      c = {1, 1, 1};
      break;
    }
    case Recipe::Arrow: {
      // An upward-pointing triangle.
      const float half = (1.0f - v) * 0.5f;
      a = (v > 0.1f && v < 0.9f && std::fabs(u - 0.5f) < half * 0.9f) ? 1.0f : 0.0f;
      c = {1, 1, 1};
      break;
    }
    case Recipe::Gradient:
      c = {1 - v, 1 - v, 1 - v};
      break;
    case Recipe::White:
      c = {1, 1, 1};
      break;
  }
}

// Recipes can scale a colour past 1, so the clamp is needed before the cast; 0.5 gives 127.5,
// rounded to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

bool GenerateProceduralTexture(std::string_view recipe, int width, int height, std::vector<std::uint8_t>& rgba) {
  // The clamp changes local copies: a request for 2000 by 0 fills rgba with 1024 by 1 pixels, so a
  // caller has to apply the same limits when it reads the data.
  width = std::clamp(width, 1, 1024);
  height = std::clamp(height, 1, 1024);
  bool known = true;
  const Recipe r = Classify(recipe, known);
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Sampling at pixel centres keeps u and v strictly between 0 and 1: a width of 4 gives
      // 0.125, 0.375, 0.625 and 0.875. Casts such as int(u * 4) therefore stay below the cell
      // count.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      Rgb c{1, 1, 1};
      float a = 1;
      Texel(r, u, v, x, y, c, a);
      std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      p[0] = ToByte(c.r);
      p[1] = ToByte(c.g);
      p[2] = ToByte(c.b);
      p[3] = ToByte(a);
    }
  }
  // False means the name was not recognised; rgba is still completely filled, with white.
  return known;
}

}  // namespace lb::frontend
