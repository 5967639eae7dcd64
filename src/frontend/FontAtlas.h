#pragma once
// A glyph atlas baked at start-up from a TrueType font (DejaVu Sans by default) with
// stb_truetype: Basic Latin, Latin-1, Latin Extended-A and Cyrillic, one 8-bit coverage channel.
// Each glyph is baked twice, at the given height and at twice it, so body text and titles are
// both drawn from a bake near their size. Text is laid out from UTF-8; code points the atlas lacks
// draw as '?'.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lb::frontend {

// One glyph placed on a line: pixel corners relative to the pen (x right, y down from the
// baseline, at the requested size) and atlas texture coordinates (0..1, v down).
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

class FontAtlas {
 public:
  // The DejaVu Sans file shipped with the system fonts.
  static std::string DefaultFontPath();

  // Bakes the atlas at `bakePixelHeight` and twice it (text is scaled from the nearer bake). False with a reason in
  // `error` when the file is missing or not a font.
  bool Build(const std::string& fontPath, float bakePixelHeight, std::string& error);
  bool ready() const { return !pixels_.empty(); }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  float bakeSize() const { return bakeSize_; }
  // Font metrics at `size` pixels.
  float Ascent(float size) const { return ascent_ * size / bakeSize_; }
  float LineHeight(float size) const { return lineGap_ * size / bakeSize_; }

  // Places code point `cp` at the pen and advances it. Returns false for glyphs with no ink
  // (spaces) — the pen still moves.
  bool Place(char32_t cp, float size, float& penX, GlyphQuad& out) const;
  // Width in pixels of one line of UTF-8 text at `size`.
  float Measure(std::string_view utf8, float size) const;

  // Decodes one UTF-8 code point at `i` and moves `i` past it; malformed bytes give U+FFFD.
  static char32_t NextCodePoint(std::string_view text, size_t& i);

 private:
  struct Range {
    char32_t first;
    int count;
    size_t offset;  // into chars_
  };
  struct PackedChar {
    unsigned short x0, y0, x1, y1;
    float xoff, yoff, xadvance, xoff2, yoff2;
  };
  struct Tier {
    float bakeSize = 32.0f;
    std::vector<Range> ranges;
  };
  static constexpr int kTiers = 2;
  const Tier& TierFor(float size) const;
  const PackedChar* Find(const Tier& tier, char32_t cp) const;

  std::vector<std::uint8_t> pixels_;
  std::vector<PackedChar> chars_;
  Tier tiers_[kTiers];
  int width_ = 0, height_ = 0;
  float bakeSize_ = 32.0f;
  float ascent_ = 0.0f;
  float lineGap_ = 0.0f;
};

}  // namespace lb::frontend
