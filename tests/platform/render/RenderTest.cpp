// Camera rays and projections, materials, primitive meshes, the render lists, particles, trails and
// quality settings.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tags.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/render/TrailRenderer.h"
#include "support/TestEngine.h"

namespace {

// Compares component by component, so a failure names the axis that is off. The tolerance applies
// to each axis and not to the distance between the points.
void ExpectNear(const lb::Vector3& a, const lb::Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Camera, ViewportRaysAndProjectionAgree) {
  auto engine = testing_support::MakeEngine();
  auto* go = engine->CreateGameObject("CCTV");
  auto* cam = go->AddComponent<lb::Camera>();
  // With a vertical angle of 90 degrees the view reaches tan(45) = 1 m up at 1 m ahead. The 200 x
  // 100 target makes the aspect 2, so it reaches 2 m sideways; the corner directions below are
  // built from these numbers.
  cam->fieldOfView = 90.0f;
  cam->targetTexture = std::make_shared<lb::RenderTexture>(200, 100);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);

  // Looking along +z: the centre ray goes straight ahead, the top-right corner at 45° up and
  // atan(2) right (the image is twice as wide as high).
  ExpectNear(cam->ViewportPointToRay({0.5f, 0.5f, 0}).direction, {0, 0, 1});
  ExpectNear(cam->ViewportPointToRay({1, 1, 0}).direction, lb::Vector3(2, 1, 1).normalized());
  // Screen points are in pixels of the target texture with y counted upwards, so (200, 0) is the
  // bottom-right corner and its direction has y = -1.
  ExpectNear(cam->ScreenPointToRay({200, 0, 0}).direction, lb::Vector3(2, -1, 1).normalized());
  // Rays start on the near plane and not at the camera's position. The camera still stands at the
  // origin looking along +z here, so the origin's z equals the near distance.
  EXPECT_NEAR(cam->ViewportPointToRay({0.5f, 0.5f, 0}).origin.z, cam->nearClipPlane, 1e-5f);

  // Turned and moved, projecting a point and casting the ray back through it agree.
  go->transform().SetPosition({1, 2, 3});
  go->transform().SetEulerAngles({5, 225, 0});
  // The offset from the camera is (-5, -1, -5), and a yaw of 225 degrees looks towards -x and -z,
  // so the point lies in front and its viewport z must be positive.
  const lb::Vector3 world{-4, 1, -2};
  const lb::Vector3 vp = cam->WorldToViewportPoint(world);
  EXPECT_GT(vp.z, 0.0f);
  ExpectNear(cam->ViewportToWorldPoint(vp), world);
  const lb::Ray ray = cam->ViewportPointToRay(vp);
  // The expected direction is measured from the ray's own origin, which still lies on the line
  // from the camera through the point.
  ExpectNear(ray.direction, (world - ray.origin).normalized());
  // Behind the camera, z is negative.
  EXPECT_LT(cam->WorldToViewportPoint(go->transform().position() - go->transform().forward()).z, 0.0f);
}

TEST(Camera, MainCameraIsTheEnabledOneTaggedMainCameraAndCamerasSortByDepth) {
  auto engine = testing_support::MakeEngine();
  auto* monitor = engine->CreateGameObject("Monitor")->AddComponent<lb::Camera>();
  monitor->depth = 5;
  auto* player = engine->CreateGameObject("PlayerCam");
  player->SetTag(lb::tags::MainCamera);
  auto* main = player->AddComponent<lb::Camera>();
  // The camera created second gets the lower depth, so finding it at the front of the list proves
  // sorting by depth and not by creation order.
  main->depth = -1;
  EXPECT_EQ(lb::Camera::main(*engine), main);
  const auto& cams = engine->Get<lb::RenderWorld>().cameras();
  ASSERT_EQ(cams.size(), 2u);
  EXPECT_EQ(cams.front(), main);
  // The monitor camera stays enabled but lacks the tag, so the lookup must give null instead of
  // falling back to it.
  main->SetEnabled(false);
  EXPECT_EQ(lb::Camera::main(*engine), nullptr);
  EXPECT_EQ(engine->Get<lb::RenderWorld>().cameras().size(), 1u);
}

TEST(Material, PropertiesSetGetAndPrivateCopies) {
  auto shared = lb::Material::Create("Bulb", "Unlit");
  shared->SetColor("_EmissionColor", {2, 1.5f, 1, 1});
  shared->SetFloat("_BloodAmount", 0.25f);
  EXPECT_EQ(shared->GetColor("_EmissionColor"), lb::Color(2, 1.5f, 1, 1));
  EXPECT_FLOAT_EQ(shared->GetFloat("_BloodAmount"), 0.25f);
  EXPECT_EQ(shared->color(), lb::Color::white());
  EXPECT_TRUE(shared->HasProperty("_MainTex"));
  const unsigned before = shared->version();
  shared->SetFloat("_BloodAmount", 0.5f);
  EXPECT_GT(shared->version(), before);
  // The emission colour set earlier does not count here, because floats() holds just the float
  // properties.
  EXPECT_EQ(shared->floats().size(), 1u);  // overwritten, not added again

  {
    lb::LogCapture log;
    // Reading a property that was never set gives black or 0 and logs an error naming it. These
    // two reads account for the two errors counted below.
    EXPECT_EQ(shared->GetColor("_TintColor"), lb::Color::black());
    EXPECT_FLOAT_EQ(shared->GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 2);
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "'_TintColor'"));
  }

  auto engine = testing_support::MakeEngine();
  auto* a = engine->CreateGameObject("LampA")->AddComponent<lb::MeshRenderer>();
  auto* b = engine->CreateGameObject("LampB")->AddComponent<lb::MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // The first material() call gives this renderer a private copy and puts it in its shared slot.
  // The write therefore reaches lamp A alone, while lamp B keeps the original emission colour.
  a->material()->SetColor("_EmissionColor", lb::Color::black());
  EXPECT_EQ(a->material(), a->sharedMaterial());  // the copy is made once
  EXPECT_EQ(b->sharedMaterial()->GetColor("_EmissionColor"), lb::Color(2, 1.5f, 1, 1));
  EXPECT_EQ(a->sharedMaterial()->GetColor("_EmissionColor"), lb::Color::black());
}

TEST(Mesh, PrimitivesAreValidAndFaceOutwards) {
  for (lb::PrimitiveType type : {lb::PrimitiveType::Box, lb::PrimitiveType::Sphere, lb::PrimitiveType::Cylinder,
                                 lb::PrimitiveType::Capsule, lb::PrimitiveType::Plane, lb::PrimitiveType::Quad}) {
    const lb::MeshPtr mesh = lb::Mesh::CreatePrimitive(type, 12);
    SCOPED_TRACE(std::string(lb::EnumToName(type)));
    ASSERT_TRUE(mesh->IsValid());
    ASSERT_GT(mesh->triangleCount(), 0);
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
      const lb::Vector3& p0 = mesh->vertices[mesh->indices[i]];
      const lb::Vector3& p1 = mesh->vertices[mesh->indices[i + 1]];
      const lb::Vector3& p2 = mesh->vertices[mesh->indices[i + 2]];
      // The cross product is zero when the corners coincide or lie on one line, and otherwise
      // points to the side set by the winding. Corners (0,0,0), (0,1,0), (1,0,0) give (0,0,-1), so
      // the stored normal must also lean towards -z. Swapping two indices would flip the sign and
      // fail the test.
      const lb::Vector3 face = lb::Vector3::Cross(p1 - p0, p2 - p0);
      ASSERT_GT(face.sqrMagnitude(), 0.0f) << "degenerate triangle " << i / 3;
      const lb::Vector3 outward = mesh->normals[mesh->indices[i]];
      ASSERT_GT(lb::Vector3::Dot(face, outward), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
  }
  const lb::MeshPtr capsule = lb::Mesh::SharedPrimitive(lb::PrimitiveType::Capsule);
  ExpectNear(capsule->boundsMin, {-0.5f, -1, -0.5f}, 1e-3f);
  ExpectNear(capsule->boundsMax, {0.5f, 1, 0.5f}, 1e-3f);
  const lb::MeshPtr box = lb::Mesh::SharedPrimitive(lb::PrimitiveType::Box);
  // Six faces with four corners each: corners are not shared between faces, since each face needs
  // its own normal.
  EXPECT_EQ(box->vertices.size(), 24u);
}

TEST(RenderWorld, ListsOnlyEnabledThingsOfActiveObjectsAndRunsImageEffects) {
  auto engine = testing_support::MakeEngine();
  auto& world = engine->Get<lb::RenderWorld>();
  auto* lamp = engine->CreateGameObject("Lamp");
  auto* light = lamp->AddComponent<lb::Light>();
  auto* crate = engine->CreateGameObject("Crate");
  crate->AddComponent<lb::MeshFilter>()->SetPrimitive(lb::PrimitiveType::Box);
  auto* renderer = crate->AddComponent<lb::MeshRenderer>();
  crate->transform().SetPosition({2, 0, 0});
  crate->transform().SetLocalScale({2, 1, 1});
  lb::Vector3 lo, hi;
  // The unit box reaches 0.5 m from its centre. Scaled by 2 along x and moved to x = 2 it spans 2
  // - 1 to 2 + 1, while y and z keep their half metre.
  renderer->GetWorldBounds(lo, hi);
  ExpectNear(lo, {1, -0.5f, -0.5f});
  ExpectNear(hi, {3, 0.5f, 0.5f});
  EXPECT_EQ(world.lights().size(), 1u);
  EXPECT_EQ(world.renderers().size(), 1u);
  // The light list must follow the active flag at once, without a step in between. The destroyed
  // crate below is checked only after a step.
  lamp->SetActive(false);
  EXPECT_TRUE(world.lights().empty());
  lamp->SetActive(true);
  EXPECT_EQ(world.lights().front(), light);
  engine->Destroy(crate);
  engine->Step(0.02f);
  EXPECT_TRUE(world.renderers().empty());

  auto* camGo = engine->CreateGameObject("Cam");
  auto* cam = camGo->AddComponent<lb::Camera>();
  auto* blood = camGo->AddComponent<lb::ImageEffect>();
  int hooks = 0;
  // The hook creates the material on its first run and reuses it afterwards. PrepareCamera must
  // call it before the pass is used, as the effect has no material until then.
  blood->onRenderImage = [&](lb::ImageEffect& e, lb::Camera&) {
    ++hooks;
    if (!e.material) e.material = lb::Material::Create("Blood", "Hidden/Blood");
    e.material->SetFloat("_BloodAmount", 0.7f);
  };
  std::vector<lb::ImageEffect*> passes;
  EXPECT_EQ(world.PrepareCamera(*cam, passes), nullptr);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(hooks, 1);
  EXPECT_FLOAT_EQ(passes.front()->material->GetFloat("_BloodAmount"), 0.7f);
}

TEST(ParticleSystem, EmitsOnGameTimeAndKeepsPlayingUntilTheLastParticleDies) {
  auto engine = testing_support::MakeEngine();
  auto* go = engine->CreateGameObject("Sparks");
  auto* ps = go->AddComponent<lb::ParticleSystem>();
  ps->emission.rateOverTime = 20.0f;
  ps->startLifetime = 0.5f;
  ps->Play();
  testing_support::StepFrames(*engine, 20, 0.025f);  // 0.5 s
  EXPECT_TRUE(ps->isEmitting());
  // At 20 particles a second, 0.5 s yields about 10. The lower bound leaves room for the first
  // ones reaching the end of their 0.5 s life and for rounding in the timing.
  EXPECT_GE(ps->particleCount(), 8);
  EXPECT_LE(ps->particleCount(), 10);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  // Stop ends emission but leaves live particles alone, so the system still counts as playing.
  EXPECT_TRUE(ps->isPlaying());
  // 21 frames of 0.025 s make 0.525 s, just over the lifetime, so even a particle born in the last
  // emitting frame is gone.
  testing_support::StepFrames(*engine, 21, 0.025f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());

  // Emission off: playing, but nothing comes out.
  ps->emission.enabled = false;
  ps->Play();
  testing_support::StepFrames(*engine, 10, 0.025f);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(TrailRenderer, FollowsWhileEmittingAndForgetsOldPoints) {
  auto engine = testing_support::MakeEngine();
  auto* go = engine->CreateGameObject("Knife");
  auto* trail = go->AddComponent<lb::TrailRenderer>();
  trail->time = 0.2f;
  for (int i = 0; i < 5; ++i) {
    go->transform().SetPosition({static_cast<float>(i), 0, 0});
    engine->Step(0.05f);
  }
  // The first and last points are four steps apart, 4 * 0.05 = 0.2 s, which equals the trail's
  // time. A point of exactly that age must still be kept.
  EXPECT_EQ(trail->positionCount(), 5);
  // Points run from oldest to newest, so index 4 is the last position set.
  EXPECT_EQ(trail->GetPoint(4).position, lb::Vector3(4, 0, 0));
  trail->emitting = false;
  // Six steps make 0.3 s, longer than the 0.2 s a point lives, and no new points replace the old
  // ones.
  testing_support::StepFrames(*engine, 6, 0.05f);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST(QualityAndScreen, LevelsCopyTheirSettingsAndBadValuesAreRefused) {
  auto engine = testing_support::MakeEngine();
  auto& quality = engine->Get<lb::QualitySettings>();
  ASSERT_GE(quality.levelCount(), 2);
  quality.SetQualityLevel(0);
  EXPECT_EQ(quality.current().shadows, quality.level(0).shadows);
  quality.SetAntiAliasing(5);
  // The unsupported value 5 ends up as 4, and changing this one setting leaves the level index at
  // 0.
  EXPECT_EQ(quality.current().antiAliasing, 4);
  EXPECT_EQ(quality.GetQualityLevel(), 0);
  // Capturing starts here so that the error count at the end covers just the bad level and the
  // zero width.
  lb::LogCapture log;
  quality.SetQualityLevel(99);
  EXPECT_EQ(quality.GetQualityLevel(), 0);

  auto& screen = engine->Get<lb::Screen>();
  screen.SetResolution(1024, 768, true);
  EXPECT_EQ(screen.width(), 1024);
  EXPECT_TRUE(screen.fullScreen());
  // A zero width rejects the call and the earlier width of 1024 stays in force.
  screen.SetResolution(0, 768, false);
  EXPECT_EQ(screen.width(), 1024);
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 2);
  EXPECT_FALSE(screen.resolutions().empty());
}

}  // namespace
