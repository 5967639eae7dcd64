// Hole cutting for floors and ceilings: what is left covers the rectangle exactly once outside
// the holes and never inside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/school/SchoolGeometry.h"

namespace {

using content::LayoutRect;

// The table test feeds CutHoles one 10 x 6 rectangle with a different hole list per case and
// checks the returned parts by arithmetic. Overlap gives the shared area of two rectangles, 0 when
// they only touch or lie apart, and Area gives the size it is compared with. No shared area
// between parts, none with a hole, and the right total together mean an exact cover.
float Overlap(const LayoutRect& a, const LayoutRect& b) {
  const float w = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
  const float d = std::min(a.zMax, b.zMax) - std::max(a.zMin, b.zMin);
  return w > 0.0f && d > 0.0f ? w * d : 0.0f;
}

float Area(const LayoutRect& r) { return r.width() * r.depth(); }

TEST(SchoolGeometryTest, CutHolesLeavesTheRectangleLessItsHolesWithoutOverlaps) {
  const LayoutRect rect{0, 0, 10, 6};
  struct Case {
    const char* what;
    std::vector<LayoutRect> holes;
    float leftArea;
    size_t parts;
  };
  // Holes count only where they meet the rectangle: the west one is 3 wide but removes 2 x 2 = 4.
  const Case cases[] = {
      {"no hole", {}, 60.0f, 1},
      {"hole inside", {{4, 2, 6, 4}}, 56.0f, 4},
      {"hole over the west edge", {{-1, 2, 2, 4}}, 56.0f, 3},
      {"hole over a corner", {{8, 4, 12, 8}}, 56.0f, 2},
      {"hole outside", {{11, 0, 12, 6}}, 60.0f, 1},
      {"hole touching the east edge", {{10, 0, 12, 6}}, 60.0f, 1},
      {"hole covering everything", {{-1, -1, 11, 7}}, 0.0f, 0},
      {"two holes", {{1, 1, 2, 2}, {7, 3, 9, 5}}, 55.0f, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<LayoutRect> parts = content::CutHoles(rect, c.holes);
    EXPECT_EQ(parts.size(), c.parts);
    float area = 0.0f;
    for (size_t i = 0; i < parts.size(); ++i) {
      area += Area(parts[i]);
      // A part lies within the rectangle exactly when its overlap with it equals its own area.
      EXPECT_NEAR(Overlap(parts[i], rect), Area(parts[i]), 1e-4f) << "part " << i << " leaves the rectangle";
      for (const LayoutRect& hole : c.holes) EXPECT_EQ(Overlap(parts[i], hole), 0.0f) << "part " << i << " in a hole";
      for (size_t k = i + 1; k < parts.size(); ++k) EXPECT_EQ(Overlap(parts[i], parts[k]), 0.0f) << i << " and " << k;
    }
    EXPECT_NEAR(area, c.leftArea, 1e-4f);
  }
}

}  // namespace
