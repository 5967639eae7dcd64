// Text of every size the screens use is drawn from a bake near its size: glyphs are never blown
// up much (soft titles) nor shrunk much (shimmering small print).
#include <gtest/gtest.h>

#include "frontend/FontAtlas.h"

namespace {

TEST(FontAtlas, EverySizeIsDrawnFromANearBake) {
  lb::frontend::FontAtlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.Build(lb::frontend::FontAtlas::DefaultFontPath(), 32.0f, error)) << error;
  for (float size : {14.0f, 18.0f, 24.0f, 32.0f, 44.0f, 48.0f, 64.0f}) {
    float pen = 0.0f;
    lb::frontend::GlyphQuad q{};
    ASSERT_TRUE(atlas.Place(U'B', size, pen, q)) << size;
    const float texels = (q.v1 - q.v0) * static_cast<float>(atlas.height());
    const float pixels = q.y1 - q.y0;
    const float magnification = pixels / texels;
    EXPECT_GT(magnification, 0.4f) << size;
    EXPECT_LT(magnification, 1.45f) << size;
    EXPECT_NEAR(pen, atlas.Measure("B", size), 1e-4f) << size;
  }
}

TEST(FontAtlas, MissingGlyphsDrawAsAQuestionMarkAndBadFontsAreErrors) {
  lb::frontend::FontAtlas atlas;
  std::string error;
  EXPECT_FALSE(atlas.Build("/nonexistent/font.ttf", 32.0f, error));
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
  ASSERT_TRUE(atlas.Build(lb::frontend::FontAtlas::DefaultFontPath(), 32.0f, error)) << error;
  EXPECT_FLOAT_EQ(atlas.Measure("\xE4\xB8\xAD", 24.0f), atlas.Measure("?", 24.0f));  // a CJK ideograph
}

}  // namespace
