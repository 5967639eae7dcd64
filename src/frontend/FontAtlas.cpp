/*
 * Bakes a font's glyphs into one coverage texture, then turns code points into quads that sample
 * it. Build has to succeed before text can be placed: it fills the pixels, the glyph table and
 * each tier's ranges, whose offsets index that table. Place picks a tier by text size, finds the
 * glyph there and scales its baked metrics. Measure runs NextCodePoint and Place over a line with
 * a pen of its own, so its width is the sum of the same advances that drawing uses.
 */
#include "frontend/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <string>
#include <vector>

#include "platform/storage/FileSystem.h"

namespace lb::frontend {

std::string FontAtlas::DefaultFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

bool FontAtlas::Build(const std::string& fontPath, float bakePixelHeight, std::string& error) {
  // A font is a few hundred kilobytes; a file far larger, or not a regular file, is not one.
  constexpr std::size_t kMaxFontBytes = 32u << 20;
  std::string bytes;
  if (!FileSystem::ReadAllText(fontPath, bytes, error, kMaxFontBytes)) {
    error = "cannot read the font: " + error;
    return false;
  }
  // stb_truetype keeps pointers into these bytes instead of copying them, so the buffer has to
  // live until packing ends.
  const std::vector<unsigned char> file(bytes.begin(), bytes.end());
  stbtt_fontinfo info;
  if (file.size() < 12 || !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
    error = "not a TrueType font: " + fontPath;
    return false;
  }
  bakeSize_ = bakePixelHeight;
  const float scale = stbtt_ScaleForPixelHeight(&info, bakePixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale;
  // stb reports descent as a negative number, so subtracting it adds its depth: the result is the
  // whole baseline-to-baseline distance, not just the gap.
  lineGap_ = static_cast<float>(ascent - descent + gap) * scale;

  // Each range excludes first + count: 0x20 + 0x5F = 0x7F, so the first one ends at '~' (0x7E).
  static constexpr struct {
    char32_t first;
    int count;
  } kRanges[] = {{0x20, 0x5F}, {0xA0, 0x60}, {0x100, 0x80}, {0x400, 0x60}, {0x2010, 0x20}};
  width_ = 2048;
  height_ = 2048;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  stbtt_pack_context pack;
  // One texel of padding keeps linear filtering from picking up a neighbouring glyph.
  if (!stbtt_PackBegin(&pack, pixels_.data(), width_, height_, 0, 1, nullptr)) {
    pixels_.clear();
    error = "cannot start the glyph atlas";
    return false;
  }
  stbtt_PackSetOversampling(&pack, 1, 1);
  std::vector<stbtt_packedchar> packed;
  for (int t = 0; t < kTiers; ++t) {
    Tier& tier = tiers_[t];
    tier.bakeSize = bakePixelHeight * static_cast<float>(1 << t);
    tier.ranges.clear();
    for (const auto& r : kRanges) {
      // An index, not a pointer, because the next resize may move the array; it stays valid for
      // chars_, which is filled in the same order.
      const size_t offset = packed.size();
      packed.resize(offset + static_cast<size_t>(r.count));
      if (!stbtt_PackFontRange(&pack, file.data(), 0, tier.bakeSize, static_cast<int>(r.first), r.count,
                               packed.data() + offset)) {
        stbtt_PackEnd(&pack);
        // Empty pixels make ready() report false after a failed bake.
        pixels_.clear();
        error = "glyph atlas too small for " + fontPath;
        return false;
      }
      tier.ranges.push_back({r.first, r.count, offset});
    }
  }
  stbtt_PackEnd(&pack);
  chars_.resize(packed.size());
  for (size_t i = 0; i < packed.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    chars_[i] = {p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xadvance, p.xoff2, p.yoff2};
  }
  return true;
}

const FontAtlas::Tier& FontAtlas::TierFor(float size) const {
  // Past about 1.4 times the small bake, magnified glyphs turn soft; the large bake is then
  // drawn shrunk instead, which stays sharp.
  return size > tiers_[0].bakeSize * 1.4f ? tiers_[1] : tiers_[0];
}

// The index is the range's offset plus the distance from its first code point: 'A' (0x41) is entry
// 0x41 - 0x20 = 33 of the first range.
const FontAtlas::PackedChar* FontAtlas::Find(const Tier& tier, char32_t cp) const {
  for (const Range& r : tier.ranges) {
    if (cp >= r.first && cp < r.first + static_cast<char32_t>(r.count)) return &chars_[r.offset + (cp - r.first)];
  }
  return nullptr;
}

bool FontAtlas::Place(char32_t cp, float size, float& penX, GlyphQuad& out) const {
  const Tier& tier = TierFor(size);
  const PackedChar* c = Find(tier, cp);
  if (!c) c = Find(tier, U'?');
  // Without even a '?', as before Build, the pen stays put and `out` is untouched.
  if (!c) return false;
  const float s = size / tier.bakeSize;
  out.x0 = penX + c->xoff * s;
  out.x1 = penX + c->xoff2 * s;
  out.y0 = c->yoff * s;
  out.y1 = c->yoff2 * s;
  out.u0 = static_cast<float>(c->x0) / static_cast<float>(width_);
  out.u1 = static_cast<float>(c->x1) / static_cast<float>(width_);
  out.v0 = static_cast<float>(c->y0) / static_cast<float>(height_);
  out.v1 = static_cast<float>(c->y1) / static_cast<float>(height_);
  penX += c->xadvance * s;
  return c->x1 > c->x0 && c->y1 > c->y0;
}

float FontAtlas::Measure(std::string_view utf8, float size) const {
  float pen = 0.0f;
  GlyphQuad q;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    if (cp == U'\n') break;
    Place(cp, size, pen, q);
  }
  return pen;
}

char32_t FontAtlas::NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // i + extra is the sequence's last byte; if that lies past the end, one U+FFFD stands for all
  // the remaining text.
  if (i + static_cast<size_t>(extra) >= text.size()) {  // truncated sequence
    i = text.size();
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + static_cast<size_t>(k));
    // Stops on the offending byte, not after it, so that byte is decoded on its own next.
    if ((b & 0xC0) != 0x80) {
      i += static_cast<size_t>(k);
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: D0 96 gives 0x10, then 0x10 << 6 | 0x16 = U+0416.
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace lb::frontend
