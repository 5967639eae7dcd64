// The school level as a player first sees it, once the tutorial is dismissed: a dark but
// readable hall, the HUD's health read-out drawn over it, in a bounded number of draw calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "SchoolView.h"
#include "building/SceneNames.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/render/QualitySettings.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetWorld.h"

namespace {

using school_view::MeanLuma;
using school_view::SchoolView;

constexpr int W = SchoolView::kWidth, H = SchoolView::kHeight;

// The screen rectangle the widget layer gives `graphic` this frame (empty when it is not drawn).
lb::Rect DrawnRect(lb::Engine& engine, const lb::Graphic* graphic) {
  std::vector<lb::WidgetDrawItem> items;
  engine.Get<lb::WidgetWorld>().BuildDrawList({static_cast<float>(W), static_cast<float>(H)}, items);
  for (const lb::WidgetDrawItem& item : items) {
    if (item.graphic == graphic) return item.rect;
  }
  return {};
}

TEST(SchoolRender, TheHallIsDarkButReadableAndTheHealthReadOutIsDrawn) {
  SchoolView view;
  std::string error;
  ASSERT_TRUE(view.Open(error)) << error;
  view.DismissTutorial();
  ASSERT_EQ(view.engine().Find(scene_object::Tutorial), nullptr) << "the tutorial is still up";

  const std::vector<unsigned char> with = view.Frames(3);
  std::set<unsigned> colours;
  for (size_t i = 0; i < with.size(); i += 3) colours.insert(with[i] << 16 | with[i + 1] << 8 | with[i + 2]);
  EXPECT_GT(colours.size(), 100u) << "the picture is (nearly) one colour";
  const double mean = MeanLuma(with, 0, 0, W, H);
  EXPECT_GT(mean, 6.0) << "the hall is too dark to read";
  EXPECT_LT(mean, 110.0) << "the hall is lit like day";
  // Static geometry is merged by material: the whole level in a bounded number of calls.
  const lb::frontend::FrameStats& stats = view.scene().stats();
  EXPECT_GT(stats.staticBatches, 0);
  EXPECT_LE(stats.drawCalls, 200) << stats.staticBatches << " static batches";

  lb::GameObject* health = view.engine().Find("HealthText");
  ASSERT_NE(health, nullptr);
  auto* text = health->GetComponent<lb::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "100");
  const lb::Rect r = DrawnRect(view.engine(), text);
  ASSERT_GT(r.width, 10.0f);
  ASSERT_GT(r.height, 10.0f);
  const int glyphsWith = view.lastGlyphs();

  text->SetEnabled(false);
  const std::vector<unsigned char> without = view.Frames(2);
  EXPECT_GE(glyphsWith - view.lastGlyphs(), 3) << "\"100\" was not laid out as three glyphs";
  // The glyphs' strokes: pixels of the read-out's rectangle that the white text made much brighter.
  int strokes = 0;
  for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y) {
    for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
      if (MeanLuma(with, x, y, x + 1, y + 1) > MeanLuma(without, x, y, x + 1, y + 1) + 60.0) ++strokes;
    }
  }
  EXPECT_GE(strokes, 30) << "the health read-out is not drawn in its rectangle";
  // Away from the read-out the picture is the same scene (the crosshair and grain aside).
  EXPECT_NEAR(MeanLuma(with, W / 2 + 40, 0, W, H / 3), MeanLuma(without, W / 2 + 40, 0, W, H / 3), 2.0);
}

// The first class room with multisampling and forced anisotropic filtering, looking across the
// desks as the camera turns: pixels just past triangles seen edge-on once cost the software
// renderer seconds a frame there. A frame takes tens of milliseconds; a second is a wide margin.
TEST(SchoolRender, TheClassRoomWithMultisamplingAndAnisotropyDrawsInTime) {
  SchoolView view;
  std::string error;
  ASSERT_TRUE(view.Open(error)) << error;
  view.DismissTutorial();
  lb::Console& console = view.engine().Get<lb::Console>();
  ASSERT_TRUE(console.Execute("notarget 1"));
  ASSERT_TRUE(console.Execute("setpos 8 1 17.2 0"));
  lb::QualitySettings& quality = view.engine().Get<lb::QualitySettings>();
  quality.SetAntiAliasing(4);
  quality.SetAnisotropicFiltering(lb::AnisotropicFiltering::ForceEnable);
  view.Frames(2);
  lb::GameObject* camera = view.engine().FindWithTag(scene_tag::MainCamera);
  ASSERT_NE(camera, nullptr);
  double slowest = 0.0;
  for (int i = 0; i < 4; ++i) {
    camera->transform().SetLocalEulerAngles({0.0f, -4.0f + 2.0f * static_cast<float>(i), 0.0f});
    const auto start = std::chrono::steady_clock::now();
    view.Draw();
    slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  EXPECT_EQ(view.scene().stats().msaaSamples, 4);
  EXPECT_LT(slowest, 1.0) << "a frame took " << slowest << " s";
}

}  // namespace
