// Each graphics option changes the picture it names, and turning it off gives the picture without
// it. A small lit room is drawn through the real GL path (Mesa's software renderer, offscreen).
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "building/SceneNames.h"
#include "frontend/SceneRenderer.h"
#include "frontend/Window.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessingBehaviour.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderWorld.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace {

using namespace lb;

// Draws the same small room with an option changed, reads the pictures back and compares them
// pixel by pixel. The fixture builds a fresh window, renderer and engine for each test and starts
// from a plain state: hard torch shadows, no multisampling, full-size textures and no
// post-processing profile. A test changes Quality(), Profile() or the spot light, calls Frames()
// to step, draws and read back, and gives two pictures to Compare(). The renderer's stats() are
// read right after drawing, because they tell of the latest frame.
constexpr int kWidth = 320, kHeight = 180;
using Picture = std::vector<unsigned char>;

// The counts ignore small differences, while largest is the biggest step of a single channel
// anywhere, 0 to 255. Checks that two pictures are the same use largest, since one wrong pixel is
// enough to raise it.
struct Difference {
  int darker = 0;    // pixels whose luma fell by more than 8
  int brighter = 0;  // rose by more than 8
  int changed = 0;   // any channel changed by more than 2
  int largest = 0;
};

// Both pictures must have the same size, as the loop runs over the first and indexes the second.
// The order matters: swapping them swaps darker and brighter. Grey 100 falling to 90 lowers luma
// by 10 and counts as darker; blue alone falling by 100 lowers it by only 7.22, so that pixel
// counts as changed but not as darker.
Difference Compare(const Picture& before, const Picture& after) {
  Difference d;
  for (size_t i = 0; i < before.size(); i += 3) {
    auto luma = [](const unsigned char* c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; };
    const double delta = luma(&after[i]) - luma(&before[i]);
    d.darker += delta < -8.0 ? 1 : 0;
    d.brighter += delta > 8.0 ? 1 : 0;
    int most = 0;
    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(after[i + c]) - int(before[i + c])));
    d.changed += most > 2 ? 1 : 0;
    d.largest = std::max(d.largest, most);
  }
  return d;
}

class RenderOptions : public ::testing::Test {
 protected:
  // The window comes before scene.Init, which needs its GL context, and the engine before
  // BuildRoom and Quality(), which use it. A failed assertion here makes gtest skip the test body,
  // though TearDown still runs.
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    frontend::WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.hidden = true;
    config.vSyncCount = 0;
    window = frontend::Window::Open(config, error);
    ASSERT_NE(window, nullptr) << error;
    ASSERT_TRUE(scene.Init(window->isGles(), error)) << error;
    scene.settings.dither = false;  // the comparisons below want the plain picture
    engine = testing_support::MakeEngine();
    BuildRoom();
    Quality().SetShadows(ShadowQuality::All);
    Quality().SetShadowDistance(40.0f);
    Quality().SetAntiAliasing(0);
    Quality().SetAnisotropicFiltering(AnisotropicFiltering::Disable);
    Quality().SetMasterTextureLimit(0);
    Quality().SetPostEffects({});
  }

  // Ends the engine while the renderer and window still exist. The raw camera, crate and spot
  // pointers must not be used after this.
  void TearDown() override { engine.reset(); }

  QualitySettings& Quality() { return engine->Get<QualitySettings>(); }

  GameObject* Box(const char* name, Vector3 pos, Vector3 scale, const char* recipe, bool isStatic) {
    GameObject* o = engine->CreateGameObject(name);
    o->transform().SetPosition(pos);
    o->transform().SetLocalScale(scale);
    o->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Box);
    auto* r = o->AddComponent<MeshRenderer>();
    MaterialPtr m = Material::Create(name);
    m->SetColor(Color::white());
    m->SetProceduralTexture(recipe);
    r->SetSharedMaterial(m);
    r->isStatic = isStatic;
    return o;
  }

  // A class room corner: a tiled floor, a back wall 6 m ahead, a crate between, and a torch-like
  // spot light held at the camera, a little to the right and pointing ahead and down.
  void BuildRoom() {
    Box("Floor", {0, -0.05f, 5}, {10, 0.1f, 14}, "floor tiles", true);
    Box("WallBack", {0, 1.5f, 6}, {8, 3, 0.2f}, "painted wall", true);
    Box("WallLeft", {-2.5f, 1.5f, 5}, {0.2f, 3, 14}, "painted wall", true);
    // The crate is the shadow caster in the middle of the view. It is the one box not marked
    // static, because a test moves it.
    crate = Box("Crate", {0.0f, 0.4f, 3.5f}, {0.8f, 0.8f, 0.8f}, "wood", false);
    camera = engine->CreateGameObject("Camera");
    camera->SetTag(scene_tag::MainCamera);
    camera->transform().SetPosition({0, 1.6f, 0});
    camera->transform().SetEulerAngles({15, 0, 0});
    camera->AddComponent<Camera>()->nearClipPlane = 0.05f;
    // As a child of the camera the torch follows its moves and turns, and its 5 degrees of pitch
    // add to the camera's 15. The sideways and downward offset is needed: a light exactly at the
    // eye would hide each shadow behind the thing that casts it.
    GameObject* torch = engine->CreateGameObject("Torch", &camera->transform());
    torch->transform().SetLocalPosition({0.3f, -0.2f, 0.1f});
    torch->transform().SetLocalEulerAngles({5, 0, 0});
    spot = torch->AddComponent<Light>();
    spot->lightType = LightType::Spot;
    spot->spotAngle = 60.0f;
    spot->range = 14.0f;
    spot->intensity = 2.0f;
    spot->shadows = LightShadows::Hard;
    RenderSettings& rs = engine->Get<RenderWorld>().settings;
    // Dim ambient light is what remains inside a shadow, so shadowed areas stand out clearly from
    // those the torch lights.
    rs.ambientLight = Color(0.08f, 0.08f, 0.1f);
    rs.ambientIntensity = 1.0f;
  }

  // The profile is made and attached to the camera on first use, so tests that never call this
  // draw without one. Later calls return the same shared object, and edits to it reach the
  // camera's component without attaching it again.
  PostProcessProfile& Profile() {
    if (!profile) {
      profile = std::make_shared<PostProcessProfile>();
      camera->AddComponent<PostProcessingBehaviour>()->profile = profile;
    }
    return *profile;
  }

  // Only the last frame is read back, so at least one must be drawn. Reading comes before Present,
  // because the back buffer's content is undefined after a swap. With pack alignment 1 the rows
  // have no padding, as Compare expects: 320 pixels take 960 bytes. The default alignment of 4
  // would also fit this width, but would pad a row of 322 pixels, 966 bytes, to 968.
  Picture Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine->Step(1.0f / 60.0f);
      scene.Render(*engine, kWidth, kHeight, 0.0f);
    }
    Picture pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    window->Present();
    return pixels;
  }

  // Members are destroyed in reverse order, so the renderer below goes before the window whose GL
  // context holds its objects.
  std::unique_ptr<frontend::Window> window;
  frontend::SceneRenderer scene;
  std::unique_ptr<Engine> engine;
  GameObject* camera = nullptr;
  GameObject* crate = nullptr;
  Light* spot = nullptr;
  PostProcessProfilePtr profile;
};

TEST_F(RenderOptions, TheTorchShadowDarkensWhatTheCrateHidesAndNothingElse) {
  const Picture shadowed = Frames(2);
  EXPECT_EQ(scene.stats().shadowMaps, 1);
  Quality().SetShadows(ShadowQuality::Disable);
  const Picture plain = Frames(2);
  EXPECT_EQ(scene.stats().shadowMaps, 0);
  // The unshadowed picture goes first, so darker counts what the shadow took away. Of 57,600
  // pixels more than 300 must darken, none may brighten, and fewer than 11,520 may change at all.
  const Difference d = Compare(plain, shadowed);
  EXPECT_GT(d.darker, 300) << "the crate casts no visible shadow";
  EXPECT_EQ(d.brighter, 0) << "a shadow made something brighter";
  // Lit walls and floor away from the crate must not shadow themselves (acne): most of the lit
  // picture stays as it was.
  EXPECT_LT(d.changed, kWidth * kHeight / 5);

  // The shadowed program with the shadow at no strength draws the unshadowed picture.
  Quality().SetShadows(ShadowQuality::All);
  spot->shadowStrength = 0.001f;
  EXPECT_LE(Compare(plain, Frames(2)).largest, 2);
  spot->shadowStrength = 1.0f;

  // A light that casts no shadow gets no map.
  spot->shadows = LightShadows::None;
  // Shadows are still on in the quality settings here, so the light's own setting alone must be
  // enough to drop the map.
  EXPECT_LE(Compare(plain, Frames(2)).largest, 1);
  EXPECT_EQ(scene.stats().shadowMaps, 0);
}

// A still light over still casters keeps its map; moving a caster, the light or the map size draws
// it again, and the picture shows the change.
TEST_F(RenderOptions, AShadowMapIsDrawnAgainOnlyWhenItsLightOrCastersChange) {
  // The first frame draws the map and the second must reuse it. That is why one map is in use
  // while none was rendered in the latest frame.
  const Picture first = Frames(2);
  EXPECT_EQ(scene.stats().shadowMaps, 1);
  EXPECT_EQ(scene.stats().shadowMapsRendered, 0) << "a still room redrew its map";
  EXPECT_LE(Compare(first, Frames(1)).largest, 1);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"the crate moved",
       [&] {
         crate->transform().SetPosition({0.6f, 0.4f, 3.5f});
       }},
      {"the torch turned",
       [&] {
         spot->transform().SetLocalEulerAngles({8, 3, 0});
       }},
      {"the map size changed", [&] { spot->customShadowResolution = 2048; }},
  };
  // The changes pile up, each applied on top of the last, so the picture to compare with moves
  // along with them.
  Picture before = Frames(1);
  for (const Change& c : changes) {
    c.apply();
    engine->Step(1.0f / 60.0f);
    // The first frame after a change must redraw the map once. Frames(1) below then draws a second
    // frame with nothing changed, which must reuse it.
    scene.Render(*engine, kWidth, kHeight, 0.0f);
    EXPECT_EQ(scene.stats().shadowMapsRendered, 1) << c.what;
    const Picture after = Frames(1);
    EXPECT_EQ(scene.stats().shadowMapsRendered, 0) << c.what << ", then nothing: redrawn again";
    EXPECT_GT(Compare(before, after).changed, 20) << c.what << " does not show";
    before = after;
  }
}

TEST_F(RenderOptions, SoftShadowsAndMapResolutionChangeTheShadowsEdge) {
  const Picture hard = Frames(2);
  spot->shadows = LightShadows::Soft;
  const Picture soft = Frames(2);
  EXPECT_GT(Compare(hard, soft).changed, 20) << "soft shadows look hard";
  // Hard-only quality draws soft lights hard.
  Quality().SetShadows(ShadowQuality::HardOnly);
  EXPECT_LE(Compare(hard, Frames(2)).largest, 1);
  Quality().SetShadows(ShadowQuality::All);
  Quality().SetShadowResolution(ShadowResolution::Low);
  // The light is still soft here, and its map size comes from the quality setting. The light's own
  // size, set next, must win over that setting, which stays Low.
  const Picture low = Frames(2);
  spot->customShadowResolution = 4096;
  const Picture custom = Frames(2);
  EXPECT_EQ(scene.shadowMaps().map(0).size, 4096);
  EXPECT_GT(Compare(low, custom).changed, 5) << "the map size does not show";
}

TEST_F(RenderOptions, ShadowsEndAtTheShadowDistance) {
  Quality().SetShadows(ShadowQuality::Disable);
  const Picture plain = Frames(2);
  Quality().SetShadows(ShadowQuality::All);
  // The crate's shadow lies 4..6 m from the camera: shadows fading out by 2.5 m leave it out...
  Quality().SetShadowDistance(2.5f);
  EXPECT_LE(Compare(plain, Frames(2)).largest, 2);
  // ...by 5 m they cover only the near part of it; by 40 m all of it.
  Quality().SetShadowDistance(5.0f);
  const int partly = Compare(plain, Frames(2)).darker;
  Quality().SetShadowDistance(40.0f);
  const int fully = Compare(plain, Frames(2)).darker;
  EXPECT_GT(partly, 0);
  // The margin of 50 pixels makes sure that the distance really cuts part of the shadow off, and
  // that the two counts do not differ by mere rounding.
  EXPECT_GT(fully, partly + 50);
  // A light whose reach stops short of the shadow distance gets no map at all.
  Quality().SetShadowDistance(1.0f);
  spot->range = 0.5f;
  Frames(1);
  EXPECT_EQ(scene.stats().shadowMaps, 1);  // it is at the camera: within reach
  // The camera moves first because the torch is its child and would be carried along by a later
  // move. They end 13 m apart; with a range of 0.5 m the light comes no nearer than 12.5 m, far
  // past the shadow distance of 1 m.
  camera->transform().SetPosition({0, 1.6f, -10});
  spot->transform().SetPosition({0, 1.6f, 3});
  Frames(1);
  EXPECT_EQ(scene.stats().shadowMaps, 0);
}

TEST_F(RenderOptions, MultisamplingSmoothsEdgesOnlyAndIsRebuiltOnlyOnAChange) {
  const Picture single = Frames(2);
  // Counted after the single-sample picture, so the first creation is already in it. Going to 4
  // samples may add one, three more frames none, and going back to 0 one more.
  const int created = scene.sceneTarget().creations();
  Quality().SetAntiAliasing(4);
  const Picture four = Frames(2);
  EXPECT_EQ(scene.stats().msaaSamples, 4);
  const Difference d = Compare(single, four);
  EXPECT_GT(d.changed, 50) << "no edge changed";
  EXPECT_LT(d.changed, kWidth * kHeight / 4) << "more than the edges changed";
  Frames(3);
  EXPECT_EQ(scene.sceneTarget().creations(), created + 1);
  Quality().SetAntiAliasing(0);
  EXPECT_LE(Compare(single, Frames(2)).largest, 1);
  EXPECT_EQ(scene.sceneTarget().creations(), created + 2);
}

TEST_F(RenderOptions, TextureSizeLimitAndAnisotropyChangeTheTexturesAndOffRestoresThem) {
  // With shadows off, the texture settings are the only thing that differs between the pictures.
  spot->shadows = LightShadows::None;
  const Picture full = Frames(2);
  struct Case {
    const char* what;
    int limit;
    AnisotropicFiltering anisotropy;
  };
  const Case cases[] = {{"half size textures", 1, AnisotropicFiltering::Disable},
                        {"eighth size textures", 3, AnisotropicFiltering::Disable},
                        {"anisotropic filtering", 0, AnisotropicFiltering::ForceEnable}};
  // The limit counts halvings: 1 gives half size, 3 an eighth. Both settings are put back within
  // the loop, which checks the way back and gives the next case full textures to start from.
  for (const Case& c : cases) {
    Quality().SetMasterTextureLimit(c.limit);
    Quality().SetAnisotropicFiltering(c.anisotropy);
    EXPECT_GT(Compare(full, Frames(2)).changed, 200) << c.what << " does not show";
    Quality().SetMasterTextureLimit(0);
    Quality().SetAnisotropicFiltering(AnisotropicFiltering::Disable);
    EXPECT_LE(Compare(full, Frames(2)).largest, 1) << c.what << " did not go back";
  }
}

TEST_F(RenderOptions, AmbientOcclusionDarkensTheCornersAndThePlayersSwitchTurnsItOff) {
  spot->shadows = LightShadows::None;
  // Taken before the first call to Profile(), so this picture has no post-processing at all. The
  // last check must match it with the effect still enabled in the profile and only the player's
  // switch off.
  const Picture plain = Frames(2);
  Profile().ambientOcclusion.enabled = true;
  Profile().ambientOcclusion.intensity = 1.0f;
  Profile().ambientOcclusion.radius = 0.5f;
  PostEffectSwitches player;
  player.ambientOcclusion = true;
  Quality().SetPostEffects(player);
  const Picture occluded = Frames(2);
  EXPECT_NE(scene.stats().postEffects & frontend::kPostAmbientOcclusion, 0u);
  const Difference d = Compare(plain, occluded);
  EXPECT_GT(d.darker, 100) << "no corner darkened";
  EXPECT_EQ(d.brighter, 0);
  EXPECT_LT(d.darker, kWidth * kHeight / 3) << "open floor and wall darkened too";
  player.ambientOcclusion = false;
  Quality().SetPostEffects(player);
  EXPECT_LE(Compare(plain, Frames(2)).largest, 1);
}

TEST_F(RenderOptions, MotionBlurSmearsATurnButNotAStillView) {
  spot->shadows = LightShadows::None;
  Profile().motionBlur.enabled = true;
  Profile().motionBlur.intensity = 1.0f;
  Profile().motionBlur.shutterAngle = 360.0f;
  // The first frame looks straight ahead and is thrown away: it gives the blur a previous view to
  // measure the turn from. Each call sets its own switch and view, so it does not matter which
  // argument of Compare is evaluated first.
  auto turned = [&](bool blur, float degrees) {
    PostEffectSwitches player;
    player.motionBlur = blur;
    Quality().SetPostEffects(player);
    camera->transform().SetEulerAngles({15, 0, 0});
    Frames(1);
    camera->transform().SetEulerAngles({15, degrees, 0});
    return Frames(1);
  };
  EXPECT_LE(Compare(turned(false, 0), turned(true, 0)).largest, 2) << "a still view was smeared";
  EXPECT_GT(Compare(turned(false, 4), turned(true, 4)).changed, 500) << "a turn was not smeared";
}

TEST_F(RenderOptions, EachPlayerSwitchGatesItsProfileEffect) {
  spot->shadows = LightShadows::None;
  PostProcessProfile& p = Profile();
  // Strengths are set before the plain picture, so afterwards only the enabled flag and the switch
  // differ. The low bloom threshold lets even this dim room glow.
  p.bloom.intensity = 0.8f;
  p.bloom.threshold = 0.1f;
  p.grain.intensity = 0.6f;
  const Picture plain = Frames(1);
  struct Case {
    const char* what;
    PostEffect* effect;
    bool PostEffectSwitches::*swtch;
  };
  const Case cases[] = {{"bloom", &p.bloom, &PostEffectSwitches::bloom},
                        {"grain", &p.grain, &PostEffectSwitches::grain}};
  for (const Case& c : cases) {
    c.effect->enabled = true;
    // Freshly made switches must let both effects through, as the next check relies on it. Below,
    // the pointer to member turns off just the switch of this row.
    PostEffectSwitches player;
    Quality().SetPostEffects(player);
    EXPECT_GT(Compare(plain, Frames(1)).changed, 100) << c.what << " does not show";
    player.*c.swtch = false;
    Quality().SetPostEffects(player);
    EXPECT_LE(Compare(plain, Frames(1)).largest, 1) << c.what << " shows with its switch off";
    // Turned off again so that the next effect is compared with the plain picture on its own.
    c.effect->enabled = false;
  }
}

TEST_F(RenderOptions, WarmFramesWithEveryOptionOnAllocateNothing) {
  spot->shadows = LightShadows::Soft;
  Quality().SetAntiAliasing(4);
  Quality().SetAnisotropicFiltering(AnisotropicFiltering::ForceEnable);
  // Copies the look into the profile already attached to the camera, rather than attaching
  // another.
  Profile() = *PostProcessProfile::NightLook();
  Frames(5);
  long allocations = 0;
  for (int i = 0; i < 20; ++i) {
    camera->transform().SetEulerAngles({15, static_cast<float>(i), 0});  // motion blur has work to do
    // The step stays outside the count, since only drawing has to be free of allocations.
    engine->Step(1.0f / 60.0f);
    testing_support::AllocationCounter::Start();
    scene.Render(*engine, kWidth, kHeight, 0.0f);
    allocations += testing_support::AllocationCounter::Stop();
  }
  // These checks show that shadows, motion blur and ambient occlusion really ran; a count of zero
  // with them off would prove little.
  EXPECT_EQ(scene.stats().shadowMaps, 1);
  EXPECT_NE(scene.stats().postEffects & frontend::kPostMotionBlur, 0u);
  EXPECT_NE(scene.stats().postEffects & frontend::kPostAmbientOcclusion, 0u);
  EXPECT_EQ(allocations, 0);
}

}  // namespace
