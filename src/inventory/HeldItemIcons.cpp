#include "inventory/HeldItemIcons.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/widgets/Resources.h"

namespace held_icons {
namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

constexpr Rgba kCasing{235, 235, 235, 255};
constexpr Rgba kShadow{40, 40, 40, 200};
constexpr Rgba kCharge{200, 200, 200, 255};
constexpr Rgba kEmpty{230, 40, 30, 255};

// A top-down RGBA buffer, transparent at first. Fill clips to the canvas and replaces pixels,
// alpha included, without blending.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h * 4, 0) {}
  // Fills x0 <= x < x1, y0 <= y < y1 (y from the top).
  void Fill(int x0, int y0, int x1, int y1, Rgba c) {
    for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) {
        std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * w_ + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
  }
  // The border of thickness t lies inside the given rectangle, leaving the interior untouched.
  void Frame(int x0, int y0, int x1, int y1, int t, Rgba c) {
    Fill(x0, y0, x1, y0 + t, c);
    Fill(x0, y1 - t, x1, y1, c);
    Fill(x0, y0, x0 + t, y1, c);
    Fill(x1 - t, y0, x1, y1, c);
  }
  lb::SpritePtr Finish(const std::string& name) {
    auto texture = std::make_shared<lb::Texture>(name, w_, h_);
    texture->wrapMode = lb::TextureWrapMode::Clamp;
    // The buffer is moved out, so Finish ends the canvas's use; a later Fill would write into an
    // empty vector.
    texture->pixels = std::move(pixels_);
    auto sprite = std::make_shared<lb::Sprite>();
    sprite->name = name;
    sprite->texture = std::move(texture);
    return sprite;
  }

 private:
  int w_, h_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace

lb::SpritePtr DrawBattery(const std::string& name, int percent) {
  percent = std::clamp(percent, 0, 100);
  Canvas c(kBatteryWidth, kBatteryHeight);
  // Body 2..41 x 3..21, terminal nub on the right, a dark rim so it reads on a bright wall.
  c.Frame(1, 2, 43, 22, 1, kShadow);
  c.Frame(2, 3, 42, 21, 2, percent == 0 ? kEmpty : kCasing);
  // Starts at x 42, over the rim's right edge, so the nub joins the casing.
  c.Fill(42, 8, 46, 16, percent == 0 ? kEmpty : kCasing);
  const int inner0 = 5, inner1 = 39;
  // Integer division rounds down over 34 pixels: 50% fills 17, and 5% still fills 1.
  const int fill = (inner1 - inner0) * percent / 100;
  c.Fill(inner0, 6, inner0 + fill, 18, percent <= 10 ? kEmpty : kCharge);
  if (percent == 0) {
    // A slash across the empty cell.
    for (int i = 0; i < 12; ++i) c.Fill(16 + i, 17 - i, 18 + i, 18 - i, kEmpty);
  }
  return c.Finish(name);
}

lb::SpritePtr DrawOilFlask(const std::string& name, int percent) {
  percent = std::clamp(percent, 0, 100);
  Canvas c(kOilWidth, kOilHeight);
  c.Fill(12, 2, 20, 8, kCasing);  // neck and stopper
  c.Frame(5, 8, 27, 30, 2, kCasing);
  const int top = 10, bottom = 28;
  // Measured up from the bottom, as y grows downwards: 50% of 18 rows is 9, filling y 19 to 27; 5%
  // rounds down to no fill.
  const int level = (bottom - top) * percent / 100;
  c.Fill(7, bottom - level, 25, bottom, percent <= 10 ? kEmpty : kCharge);
  return c.Finish(name);
}

lb::SpritePtr Registered(const std::string& path, lb::SpritePtr (*draw)(const std::string&, int), int percent) {
  // Drawn once per process; the resource cache hands the same sprite to every scene after that.
  static std::unordered_map<std::string, lb::SpritePtr> drawn;
  // The path alone is the key, so a known path ignores draw and percent; each percentage needs its
  // own path.
  auto it = drawn.find(path);
  if (it == drawn.end()) {
    it = drawn.emplace(path, draw(path, percent)).first;
    lb::Resources::RegisterSprite(path, it->second);
  }
  return it->second;
}

}  // namespace held_icons
