// Renders a small room through the real GL path on Mesa's software renderer (SDL's offscreen
// video driver, no X server) and looks at the pixels.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "building/SceneNames.h"
#include "frontend/GlObject.h"
#include "frontend/SceneRenderer.h"
#include "frontend/WidgetRenderer.h"
#include "frontend/Window.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessingBehaviour.h"
#include "platform/render/RenderWorld.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "support/TestEngine.h"

namespace {

using namespace lb;
using frontend::SceneRenderer;
using frontend::WidgetRenderer;
using frontend::Window;

// The window, every Render call and the pixel read-back share this size, and the row and column
// numbers in the tests below are chosen for it. Changing it means rechecking those numbers.
constexpr int kWidth = 320, kHeight = 180;

// The colour goes in as well as the recipe, so white leaves the tint neutral while the crate's (1,
// 0.9, 0.8) gives it a warm one.
MaterialPtr Surface(const char* name, const char* recipe, Color color) {
  MaterialPtr m = Material::Create(name);
  m->SetColor(color);
  m->SetProceduralTexture(recipe);
  return m;
}

// Builds a box or other primitive from a filter and a renderer. isStatic matters to the tests:
// static props are merged into batches by material, the others are drawn on their own.
GameObject* Prop(Engine& e, const char* name, PrimitiveType type, Vector3 pos, Vector3 scale, MaterialPtr m,
                 bool isStatic) {
  GameObject* o = e.CreateGameObject(name);
  o->transform().SetPosition(pos);
  o->transform().SetLocalScale(scale);
  o->AddComponent<MeshFilter>()->SetPrimitive(type);
  auto* r = o->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(std::move(m));
  r->isStatic = isStatic;
  return o;
}

class RenderFixture : public ::testing::Test {
 protected:
  // The order is fixed: the window brings the GL context that both Init calls need, the widget
  // renderer uses the scene renderer's cache, and the scene then borrows the widget font. The zero
  // passed to setenv keeps a video driver already chosen in the environment. A failed ASSERT ends
  // SetUp, and gtest then skips the test body.
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    frontend::WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.hidden = true;
    config.vSyncCount = 0;
    window = Window::Open(config, error);
    ASSERT_NE(window, nullptr) << error;
    ASSERT_TRUE(scene.Init(window->isGles(), error)) << error;
    ASSERT_TRUE(widgets.Init(window->isGles(), scene.cache(), error)) << error;
    scene.SetFont(&widgets.font(), widgets.fontTexture());
    engine = testing_support::MakeEngine();
  }

  // A dark room: a tiled floor, walls, a lit crate, a ceiling lamp and the camera at eye height.
  void BuildRoom() {
    Engine& e = *engine;
    const MaterialPtr wall = Surface("Wall", "painted wall", Color::white());
    Prop(e, "Floor", PrimitiveType::Box, {0, -0.05f, 5}, {10, 0.1f, 12},
         Surface("Floor", "floor tiles", Color::white()), true);
    Prop(e, "WallLeft", PrimitiveType::Box, {-4, 1.5f, 5}, {0.2f, 3, 12}, wall, true);
    Prop(e, "WallRight", PrimitiveType::Box, {4, 1.5f, 5}, {0.2f, 3, 12}, wall, true);
    Prop(e, "WallBack", PrimitiveType::Box, {0, 1.5f, 10}, {8, 3, 0.2f}, Surface("Back", "concrete", Color::white()),
         true);
    Prop(e, "Crate", PrimitiveType::Box, {0.5f, 0.5f, 4}, {1, 1, 1}, Surface("Crate", "wood", Color(1, 0.9f, 0.8f)),
         false);
    GameObject* lamp = e.CreateGameObject("Lamp");
    lamp->transform().SetPosition({0, 2.7f, 4});
    Light* l = lamp->AddComponent<Light>();
    l->lightType = LightType::Point;
    l->range = 8;
    l->intensity = 1.5f;
    l->color = Color(1, 0.95f, 0.8f);
    GameObject* cam = e.CreateGameObject("Camera");
    cam->SetTag(scene_tag::MainCamera);
    cam->transform().SetPosition({0, 1.6f, 0});
    cam->AddComponent<Camera>();
  }

  void AddHudText(const char* text) {
    GameObject* canvas = engine->CreateGameObject("Hud");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->StretchToParent();
    GameObject* label = engine->CreateGameObject("Label", &canvas->transform());
    label->AddComponent<RectTransform>()->Place({0, 1}, {10, -10}, {300, 40});
    // With anchor and pivot both at the top-left corner, the offset {10, -10} insets the label
    // from that corner of the picture, where HudTextIsDrawn samples.
    label->GetComponent<RectTransform>()->pivot = {0, 1};
    Text* t = label->AddComponent<Text>();
    t->text = text;
    t->fontSize = 24;
    t->color = Color::white();
  }

  // Steps and draws `frames` frames; returns the RGB pixels of the last, bottom row first.
  std::vector<unsigned char> Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine->Step(1.0f / 60.0f);
      scene.Render(*engine, kWidth, kHeight, static_cast<float>(i) / 60.0f);
      widgets.AddWidgets(*engine, kWidth, kHeight);
      lastGlyphs = widgets.glyphsQueued();
      scene.CountDraw(widgets.Flush(kWidth, kHeight));
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    window->Present();
    return pixels;
  }

  // Declared first so that it is destroyed last: members go in reverse order, and the renderers
  // must release their GL objects while the window still exists.
  std::unique_ptr<Window> window;
  SceneRenderer scene;
  WidgetRenderer widgets;
  std::unique_ptr<Engine> engine;
  int lastGlyphs = 0;
};

// Averages brightness, from 0 to 255 with Rec. 709 weights, over columns x0 to x1 - 1 and rows y0
// to y1 - 1, row 0 being the bottom. Pixel (2, 1) starts at byte (320 + 2) * 3 = 966. The
// rectangle must hold at least one pixel, since the sum is divided by the count, and the buffer
// must be kWidth wide.
double MeanLuma(const std::vector<unsigned char>& p, int x0, int y0, int x1, int y1) {
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char* c = &p[(static_cast<size_t>(y) * kWidth + x) * 3];
      sum += 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
      ++n;
    }
  return sum / n;
}

TEST_F(RenderFixture, DarkRoomIsNeitherBlankNorOneColourAndStaticGeometryIsBatched) {
  BuildRoom();
  const std::vector<unsigned char> pixels = Frames(3);
  std::set<unsigned> colours;
  // Each pixel is packed into one 24-bit number, so the set's size is the count of distinct
  // colours.
  for (size_t i = 0; i < pixels.size(); i += 3) colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
  EXPECT_GT(colours.size(), 50u) << "the picture is (nearly) one colour";
  // The lamp lights the floor and crate in the lower middle; the far corners stay dark but,
  // with the moonlight ambient and fog, not pure black everywhere.
  const double middle = MeanLuma(pixels, kWidth / 3, kHeight / 6, 2 * kWidth / 3, kHeight / 2);
  // The top 20 rows, 160 to 179, over the same columns as the middle sample, 106 to 212.
  const double ceiling = MeanLuma(pixels, kWidth / 3, kHeight - 20, 2 * kWidth / 3, kHeight);
  EXPECT_GT(middle, 10.0) << "the lit middle of the room is too dark";
  EXPECT_GT(middle, ceiling + 5.0) << "the lamp-lit floor should be brighter than the open ceiling";
  // Four static boxes with three materials: three batches, plus the crate and the post pass.
  EXPECT_EQ(scene.stats().staticBatches, 3);
  // Three batches, the crate and the post pass make five, and Frames also adds the widget flush to
  // this count, so the bound leaves a little room.
  EXPECT_LE(scene.stats().drawCalls, 8);
  EXPECT_EQ(scene.stats().lightsUsed, 1);
}

// Loading a level again frees the GPU objects of the one before: the static batches of a smaller
// scene free the buffers of those it no longer needs (they were dropped without being deleted, a
// step of video memory per game), and the cache frees the copies of meshes and textures that are
// gone. Ten loads hold what one holds.
TEST_F(RenderFixture, LoadingTheRoomAgainHoldsNoMoreGpuObjectsThanTheFirstTime) {
  auto live = [] {
    return std::array<int, 5>{frontend::GlBuffer::Live(), frontend::GlVertexArray::Live(), frontend::GlTexture::Live(),
                              frontend::GlFramebuffer::Live(), frontend::GlRenderbuffer::Live()};
  };
  auto load = [&](int extraMaterials) {
    engine->UnloadSceneObjects();
    engine->Step(1.0f / 60.0f);
    BuildRoom();
    // Static shelves of their own material (more batches), and moving boxes each with a mesh and a
    // texture of its own, made afresh for every load (more cached copies).
    for (int i = 0; i < extraMaterials; ++i) {
      const std::string name = "Shelf" + std::to_string(i);
      Prop(*engine, name.c_str(), PrimitiveType::Box, {-3.0f + i, 0.3f, 8}, {0.5f, 0.6f, 0.5f},
           Surface(name.c_str(), "wood", Color(0.2f * static_cast<float>(i % 5), 0.5f, 0.5f)), true);
      MaterialPtr own = Surface(("Box" + name).c_str(), "wood", Color::white());
      own->SetMainTexture(std::make_shared<Texture>("Label" + name, 8, 8));
      GameObject* box = Prop(*engine, ("Box" + name).c_str(), PrimitiveType::Box, {-3.0f + i, 1.3f, 6},
                             {0.3f, 0.3f, 0.3f}, own, false);
      box->GetComponent<MeshFilter>()->mesh = Mesh::CreatePrimitive(PrimitiveType::Box);
    }
    Frames(2);
  };
  load(0);
  const std::array<int, 5> first = live();
  const int firstEntries = scene.cache().entryCount();
  for (int game = 0; game < 10; ++game) load(game % 2 == 0 ? 6 : 0);
  EXPECT_EQ(scene.stats().staticBatches, 3);
  EXPECT_EQ(live(), first) << "buffers, vertex arrays, textures, framebuffers, renderbuffers";
  EXPECT_EQ(scene.cache().entryCount(), firstEntries);
}

TEST_F(RenderFixture, LightsChangeThePicture) {
  BuildRoom();
  const double lit = MeanLuma(Frames(2), 0, 0, kWidth, kHeight);
  engine->Find("Lamp")->SetActive(false);
  const double dark = MeanLuma(Frames(2), 0, 0, kWidth, kHeight);
  // A ratio rather than a difference, so the check holds at any overall exposure: a dark mean of 4
  // needs a lit mean above 6.
  EXPECT_GT(lit, dark * 1.5) << "switching the lamp off should darken the room";
  EXPECT_GT(dark, 0.5) << "the ambient moonlight keeps the room from pure black";
}

TEST_F(RenderFixture, HudTextIsDrawn) {
  BuildRoom();
  const std::vector<unsigned char> without = Frames(2);
  AddHudText("BATTERY 100%");
  const std::vector<unsigned char> with = Frames(2);
  // The text has 12 characters, 11 of them visible, so the bound holds whether or not the space is
  // queued as a glyph.
  EXPECT_GE(lastGlyphs, 10);
  // The label sits at the top-left: rows near the top of the picture (the end of GL's rows).
  const double before = MeanLuma(without, 0, kHeight - 45, 200, kHeight - 5);
  const double after = MeanLuma(with, 0, kHeight - 45, 200, kHeight - 5);
  EXPECT_GT(after, before + 10.0) << "white text should brighten its corner";
  // The bottom right corner, columns 220 to 319 and rows 0 to 59, is far from the label, so its
  // mean should barely move between the two pictures.
  const double elsewhere = MeanLuma(with, 220, 0, kWidth, 60) - MeanLuma(without, 220, 0, kWidth, 60);
  EXPECT_NEAR(elsewhere, 0.0, 1.0) << "text drew outside its rectangle";
}

// An unlit 8 x 3 m wall 4 m ahead of the camera, filling most of the picture.
GameObject* FacingWall(Engine& e, const char* recipe) {
  // Unlit, so the brightness measured comes from the texture alone and the scene needs no lamp.
  MaterialPtr m = Material::Create("FacingWall", "Unlit/Texture");
  m->SetProceduralTexture(recipe);
  // Centred at z = 4.1 and 0.2 deep, the wall has its near face at z = 4. The camera below stands
  // at half the wall's height, so the middle row of the picture looks at y = 1.5.
  GameObject* wall = Prop(e, "FacingWall", PrimitiveType::Box, {0, 1.5f, 4.1f}, {8, 3, 0.2f}, m, true);
  GameObject* cam = e.CreateGameObject("Camera");
  cam->transform().SetPosition({0, 1.5f, 0});
  cam->AddComponent<Camera>();
  return wall;
}

TEST_F(RenderFixture, WallTexturesStandUprightAndRepeatAlongStaticWalls) {
  // The painted wall's darker lower band sits at the bottom of the wall, not at the top.
  GameObject* wall = FacingWall(*engine, "painted wall");
  std::vector<unsigned char> p = Frames(1);
  const double low = MeanLuma(p, 100, 45, 220, 55);     // about 0.5 m up the wall
  const double high = MeanLuma(p, 100, 125, 220, 135);  // about 2.5 m up
  EXPECT_GT(high, low + 20.0) << "the wall texture is upside down";

  // Eight checks per repeat: once across the moved (unbatched) wall, every 2 m across the static one.
  wall->GetComponent<MeshRenderer>()->sharedMaterial()->SetProceduralTexture("checker");
  // Counts the changes between bright and dark along the middle row, one pixel at a time, leaving
  // out 10 columns at each side. Luma 150 is the dividing line.
  auto edgesAcross = [&](const std::vector<unsigned char>& pixels) {
    int edges = 0;
    bool previous = MeanLuma(pixels, 10, kHeight / 2, 11, kHeight / 2 + 1) > 150.0;
    for (int x = 11; x < kWidth - 10; ++x) {
      const bool bright = MeanLuma(pixels, x, kHeight / 2, x + 1, kHeight / 2 + 1) > 150.0;
      edges += bright != previous ? 1 : 0;
      previous = bright;
    }
    return edges;
  };
  // The 8 m static wall holds four 2 m repeats of eight checks, 32 in all and so up to 31 edges.
  // This frame has to be measured before isStatic is cleared below.
  const int staticEdges = edgesAcross(Frames(1));
  wall->GetComponent<MeshRenderer>()->isStatic = false;
  const int movedEdges = edgesAcross(Frames(1));
  // Eight checks across the whole wall have seven edges between them, and the range allows two
  // either way. With seven, the static wall must show at least 21.
  EXPECT_GE(movedEdges, 5);
  EXPECT_LE(movedEdges, 9);
  EXPECT_GE(staticEdges, 3 * movedEdges) << "the static wall's texture is stretched across it";
}

TEST_F(RenderFixture, CameraWithTargetTextureFillsIt) {
  BuildRoom();
  auto target = std::make_shared<RenderTexture>(64, 64);
  GameObject* cctv = engine->CreateGameObject("Cctv");
  cctv->transform().SetPosition({0, 2.5f, 1});
  cctv->transform().SetEulerAngles({30, 0, 0});
  Camera* c = cctv->AddComponent<Camera>();
  c->targetTexture = target;
  c->depth = -1;
  Frames(1);
  EXPECT_EQ(target->drawnFrame, engine->frameCount());
  std::vector<unsigned char> pixels(std::size_t{64} * 64 * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, scene.cache().Target(target).fbo);
  glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  std::set<unsigned> colours;
  for (size_t i = 0; i < pixels.size(); i += 4) colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
  EXPECT_GT(colours.size(), 10u);
}

// The post pass builds a program per set of effects that are on; each must draw what the single
// program with every effect behind a uniform switch draws, to within a rounding step, and each
// effect must show in the picture.
TEST_F(RenderFixture, PostProgramsDrawWhatTheSwitchedProgramDraws) {
  BuildRoom();
  auto profile = std::make_shared<PostProcessProfile>();
  engine->Find("Camera")->AddComponent<PostProcessingBehaviour>()->profile = profile;
  PostProcessProfile& p = *profile;
  // Strengths are set once, high enough to be visible. The cases below only flip the enabled
  // flags, so each effect has the same strength alone and in the combined case.
  p.bloom.intensity = 0.8f;
  p.bloom.threshold = 0.1f;
  p.grain.intensity = 0.6f;
  p.chromaticAberration.intensity = 1.0f;
  p.vignette.intensity = 0.7f;
  p.vignette.color = Color(0.2f, 0.0f, 0.0f);
  p.colorGrading.postExposure = 0.7f;
  p.colorGrading.saturation = -40.0f;
  p.colorGrading.contrast = 25.0f;
  p.colorGrading.colorFilter = Color(1.0f, 0.9f, 0.8f);
  auto largestDifference = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
  };
  struct Case {
    const char* what;
    bool aberration, bloom, grade, vignette, grain, dither;
  };
  // "nothing" has to stay first: its picture becomes the baseline that each later case must differ
  // from.
  const Case cases[] = {
      {"nothing", false, false, false, false, false, false},
      {"colour fringing", true, false, false, false, false, false},
      {"bloom", false, true, false, false, false, false},
      {"grading", false, false, true, false, false, false},
      {"vignette", false, false, false, true, false, false},
      {"grain", false, false, false, false, true, false},
      {"dither", false, false, false, false, false, true},
      {"everything", true, true, true, true, true, true},
  };
  std::vector<unsigned char> plain;
  for (const Case& c : cases) {
    p.chromaticAberration.enabled = c.aberration;
    p.bloom.enabled = c.bloom;
    p.colorGrading.enabled = c.grade;
    p.vignette.enabled = c.vignette;
    p.grain.enabled = c.grain;
    scene.settings.dither = c.dither;
    scene.settings.postVariants = false;
    // Both pictures come from the same settings, and only postVariants differs. The engine steps
    // once between them, so the scene must hold still for the comparison to be fair.
    const std::vector<unsigned char> switched = Frames(1);
    scene.settings.postVariants = true;
    const std::vector<unsigned char> variant = Frames(1);
    // One step out of 255 in any channel is allowed for rounding between the two programs.
    EXPECT_LE(largestDifference(switched, variant), 1) << c.what;
    if (plain.empty()) {
      plain = variant;
    } else {
      // The largest difference is enough here, because an effect such as a vignette may leave much
      // of the picture unchanged.
      EXPECT_GT(largestDifference(variant, plain), 8) << c.what << " does not show";
    }
  }
}

}  // namespace
