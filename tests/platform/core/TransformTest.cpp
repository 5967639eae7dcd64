// Transforms, Euler conventions, hierarchy, finding objects, tags and layers.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "support/TestEngine.h"

namespace {

// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectNear(const lb::Vector3& a, const lb::Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Transform, EulerAnglesFollowTheYUpLeftHandedForwardZConvention) {
  struct Case {
    lb::Vector3 euler;
    lb::Vector3 forward;
  };
  // Yaw 90 turns right (+x); pitch 90 looks down; roll leaves the forward alone.
  const Case cases[] = {{{0, 0, 0}, {0, 0, 1}},
                        {{0, 90, 0}, {1, 0, 0}},
                        {{0, -90, 0}, {-1, 0, 0}},
                        {{90, 0, 0}, {0, -1, 0}},
                        {{-45, 0, 0}, {0, 0.70710677f, 0.70710677f}},
                        {{0, 0, 90}, {0, 0, 1}}};
  for (const Case& c : cases) ExpectNear(lb::Quaternion::Euler(c.euler) * lb::Vector3::forward(), c.forward);
  // Roll is applied first, then pitch, then yaw.
  const lb::Quaternion q = lb::Quaternion::Euler(30, 60, 10);
  // A product of rotations applies its rightmost factor first, here the roll of 10. The up vector
  // is used because roll leaves forward unchanged and an error in it would not show.
  ExpectNear(q * lb::Vector3::up(),
             (lb::Quaternion::Euler(0, 60, 0) * lb::Quaternion::Euler(30, 0, 0) * lb::Quaternion::Euler(0, 0, 10)) *
                 lb::Vector3::up());
  ExpectNear(q.eulerAngles(), {30, 60, 10}, 1e-3f);
  // Angles read back lie in the range from 0 to 360, so -20 returns as 340 and -30 as 330.
  ExpectNear(lb::Quaternion::Euler(-20, -30, 0).eulerAngles(), {340, 330, 0}, 1e-3f);
}

TEST(Transform, WorldAndLocalThroughParents) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* parent = engine->CreateGameObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  lb::GameObject* child = engine->CreateGameObject("child", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0), then moved
  // by (10, 0, 0) to give (12, 0, 0). InverseTransformPoint undoes the same steps in reverse.
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});
  ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

  // Re-parenting keeps the world pose unless asked not to.
  lb::GameObject* other = engine->CreateGameObject("other");
  other->transform().SetPosition({0, 5, 0});
  child->transform().SetParent(&other->transform());
  ExpectNear(child->transform().position(), {12, 0, 0});
  // The new parent has no rotation or scale, so the local position is the plain difference: (12,
  // 0, 0) minus (0, 5, 0).
  ExpectNear(child->transform().localPosition(), {12, -5, 0});
  // With false the local numbers stay and the world pose jumps: (12, -5, 0) under this parent's
  // scale, yaw and offset lands at (10, -10, -24).
  child->transform().SetParent(&parent->transform(), false);
  ExpectNear(child->transform().localPosition(), {12, -5, 0});

  // Moving a parent moves its children and bumps their version.
  const unsigned before = child->transform().version();
  parent->transform().SetPosition({0, 0, 0});
  // The test asks only that the version differs, not by how much. The child itself was not
  // touched, so the change must have come down from its parent.
  EXPECT_NE(child->transform().version(), before);
  // A parent cannot become its own child's child.
  parent->transform().SetParent(&child->transform());
  // The request is dropped and the parent stays a root, since accepting it would close a loop in
  // the hierarchy.
  EXPECT_EQ(parent->transform().parent(), nullptr);
}

TEST(Transform, ChildrenKeepTheirOrderAndPathsFindThem) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* player = engine->CreateGameObject("FPSPLAYER");
  lb::GameObject* body = engine->CreateGameObject("Body", &player->transform());
  engine->CreateGameObject("Second", &player->transform());
  lb::GameObject* rig = engine->CreateGameObject("CameraRig", &body->transform());
  // Child indices follow creation order: Body is 0 and Second is 1.
  EXPECT_EQ(&player->transform().GetChild(0)->GetChild(0)->gameObject(), rig);
  EXPECT_EQ(player->transform().GetChild(1)->gameObject().name(), "Second");
  // A path with slashes must name each level, so leaving out Body finds nothing, while a bare name
  // is found at any depth.
  EXPECT_EQ(engine->Find("FPSPLAYER/Body/CameraRig"), rig);
  EXPECT_EQ(engine->Find("CameraRig"), rig);
  EXPECT_EQ(engine->Find("FPSPLAYER/CameraRig"), nullptr);
  // Only Body is switched off; the rig below it becomes inactive through its parent and disappears
  // from the search.
  body->SetActive(false);
  EXPECT_EQ(engine->Find("CameraRig"), nullptr) << "find sees active objects only";
}

TEST(Find, ByTagByTypeAndLayersByName) {
  auto engine = testing_support::MakeEngine();
  ASSERT_TRUE(lb::Layers::Define(8, "Interact"));
  lb::GameObject* a = engine->CreateGameObject("a");
  a->SetTag("Player");
  a->SetLayer(lb::Layers::NameToLayer("Interact"));
  engine->CreateGameObject("b")->SetTag("Floor");
  engine->CreateGameObject("c")->SetTag("Floor");
  EXPECT_EQ(engine->FindWithTag("Player"), a);
  EXPECT_EQ(engine->FindGameObjectsWithTag("Floor").size(), 2u);
  EXPECT_EQ(a->layer(), 8);
  // Default is layer 0 and Interact layer 8, giving 1 + 256 = 257. The unknown name adds no bit;
  // its lookup gives -1, which must not be used as a shift.
  const lb::LayerMask mask = lb::LayerMask::GetMask({"Default", "Interact", "NoSuchLayer"});
  EXPECT_EQ(mask.value, (1u << 0) | (1u << 8));
  EXPECT_TRUE(mask.Contains(8));
  EXPECT_FALSE(mask.Contains(4));
  EXPECT_EQ(lb::Layers::LayerToName(8), "Interact");
  EXPECT_EQ(lb::Layers::NameToLayer("NoSuchLayer"), -1);
}

TEST(Random, SeededGeneratorRepeatsAndStaysInRange) {
  lb::Random a(42), b(42);
  // Both generators have to make the same calls in the same order; one extra draw on either side
  // would put the sequences out of step.
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Range(3, 7);
    EXPECT_EQ(x, b.Range(3, 7));
    EXPECT_GE(x, 3);
    // Whole numbers leave out the upper bound, so the results are 3 to 6, while the float range
    // may include it.
    EXPECT_LT(x, 7);
    const float f = a.Range(-1.0f, 2.0f);
    EXPECT_EQ(f, b.Range(-1.0f, 2.0f));
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 2.0f);
  }
  // An empty range returns its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
