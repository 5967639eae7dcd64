/*
 * Assembles a zombie from primitive meshes, colliders and joints. CreateZombie makes the root with
 * its walking capsule, agent, voice and clip player, then BuildBody hangs the bones under it, and
 * last come the health, look and behaviour components, which are given pointers to what was built
 * before them. Parents are built before children, because a hinge needs the body of the limb it
 * hangs from. The bodies start kinematic and the hinges disabled, so the clips can pose the bones
 * until the fall.
 */
#include "zombie/ZombieRig.h"

#include "building/SceneNames.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "zombie/NPCHealth.h"
#include "zombie/NPCLookAt.h"
#include "zombie/ZombieBehaviour.h"
#include "zombie/ZombieClips.h"

namespace zombie_rig {
namespace {

using lb::PrimitiveType;
using lb::Vector3;

constexpr int kIgnoreRaycastLayer = 2;
// Same value as kHipsHeight in ZombieClips.cpp, whose hips keys are measured from it; change both
// together.
constexpr float kHipsHeight = 0.95f;
constexpr float kLimbDrag = 0.6f, kLimbAngularDrag = 4.0f;

// A null recipe leaves the surface a plain colour with no procedural texture, as for the boots,
// eyes and teeth.
lb::MaterialPtr Surface(const char* name, const lb::Color& color, float gloss, const char* recipe) {
  lb::MaterialPtr m = lb::Material::Create(name);
  m->SetColor(color);
  m->SetFloat("_Glossiness", gloss);
  if (recipe) m->SetProceduralTexture(recipe);
  return m;
}

struct Palette {
  // Dead skin: grey-green with a bruised cast; the overalls a faded, stained blue.
  lb::MaterialPtr skin = Surface("ZombieSkin", {0.42f, 0.47f, 0.36f, 1.0f}, 0.25f, "skin");
  lb::MaterialPtr rot = Surface("ZombieRot", {0.24f, 0.2f, 0.15f, 1.0f}, 0.4f, "noise");
  lb::MaterialPtr overalls = Surface("ZombieOveralls", {0.2f, 0.26f, 0.33f, 1.0f}, 0.05f, "cloth");
  lb::MaterialPtr shirt = Surface("ZombieShirt", {0.42f, 0.38f, 0.3f, 1.0f}, 0.05f, "cloth");
  lb::MaterialPtr blood = Surface("ZombieBlood", {0.28f, 0.03f, 0.02f, 1.0f}, 0.6f, "blood");
  lb::MaterialPtr boot = Surface("ZombieBoot", {0.09f, 0.07f, 0.05f, 1.0f}, 0.3f, nullptr);
  lb::MaterialPtr cap = Surface("ZombieCap", {0.14f, 0.17f, 0.22f, 1.0f}, 0.05f, "cloth");
  lb::MaterialPtr eye = Surface("ZombieEye", {0.85f, 0.82f, 0.55f, 1.0f}, 0.9f, nullptr);
  lb::MaterialPtr teeth = Surface("ZombieTeeth", {0.55f, 0.5f, 0.36f, 1.0f}, 0.5f, nullptr);
  lb::MaterialPtr metal = Surface("ZombieKeys", {0.5f, 0.48f, 0.42f, 1.0f}, 0.8f, "metal");
  lb::MaterialPtr patch = Surface("ZombieNamePatch", {0.78f, 0.74f, 0.62f, 1.0f}, 0.1f, nullptr);
};

// Position and rotation are in the parent's frame. The name matters for the skeleton: names joined
// from the root down form the paths that the clips in ZombieClips.cpp use.
lb::GameObject* Bone(lb::Engine& engine, const char* name, lb::GameObject& parent, const Vector3& local,
                     const Vector3& euler = {}) {
  lb::GameObject* g = engine.CreateGameObject(name, &parent.transform());
  g->transform().SetLocalPosition(local);
  g->transform().SetLocalRotation(lb::Quaternion::Euler(euler));
  return g;
}

// A visible piece of a bone: a unit primitive scaled to `size` (a cylinder's or capsule's y is
// half its length), at `at` in the bone's frame.
void Piece(lb::Engine& engine, lb::GameObject& bone, PrimitiveType type, const Vector3& at, const Vector3& size,
           const lb::MaterialPtr& material, const Vector3& euler = {}) {
  // The mesh goes on a child of its own so that its scale stays off the bone. A scaled bone would
  // also stretch the bones, colliders and other pieces beneath it.
  lb::GameObject* g = Bone(engine, "Mesh", bone, at, euler);
  g->transform().SetLocalScale(size);
  g->AddComponent<lb::MeshFilter>()->mesh = lb::Mesh::SharedPrimitive(type);
  g->AddComponent<lb::MeshRenderer>()->SetSharedMaterial(material);
}

// The limb's collider (a capsule down the bone: `length` metres along -y, `radius` round) and its
// rag doll body, kinematic while the zombie walks.
lb::Rigidbody* Limb(lb::GameObject& bone, float length, float radius, float mass, bool up = false) {
  auto* c = bone.AddComponent<lb::CapsuleCollider>();
  c->SetRadius(radius);
  // A capsule cannot be shorter than its two round ends, so the height is at least twice the
  // radius. The head, 0.24 long and 0.1 in radius, keeps 0.24 because its ends need just 0.2.
  c->SetHeight(std::max(length, radius * 2.0f));
  // The centre lies half the length from the pivot, so one end of the capsule is at the joint: a
  // 0.42 thigh is centred at y = -0.21. With `up` it rises from the pivot instead, as the head
  // does from the neck.
  c->SetCenter({0.0f, (up ? 0.5f : -0.5f) * length, 0.0f});
  auto* body = bone.AddComponent<lb::Rigidbody>();
  body->mass = mass;
  body->isKinematic = true;
  body->useGravity = false;
  // Heavy damping, as a limp body in clothes has: the heap settles instead of rocking on.
  body->drag = kLimbDrag;
  body->angularDrag = kLimbAngularDrag;
  return body;
}

// A hinge about the bone's x axis at its pivot, limited to `lo`..`hi` degrees; off until the fall.
void Hinge(lb::GameObject& bone, lb::Rigidbody* parent, float lo, float hi) {
  // The bone must already have its own Rigidbody for the joint to act on; the callers here add it,
  // directly or through Limb, before they call Hinge.
  auto* joint = bone.AddComponent<lb::HingeJoint>();
  joint->connectedBody = parent;
  joint->axis = {1, 0, 0};
  joint->useLimits = true;
  joint->limits = {lo, hi};
  joint->SetEnabled(false);
}

// The two bones that CreateZombie needs after the build: the hips go to NPCHealth and the head to
// NPCLookAt.
struct Skeleton {
  lb::GameObject* hips = nullptr;
  lb::GameObject* head = nullptr;
};

lb::GameObject* BuildArm(lb::Engine& engine, lb::GameObject& chest, lb::Rigidbody* chestBody, const Palette& p,
                         bool left) {
  // The zombie faces +z, so its left is -x: the left shoulder sits at x = -0.21 and the right at
  // 0.21.
  const float side = left ? -1.0f : 1.0f;
  lb::GameObject* upper = Bone(engine, left ? "LeftUpperArm" : "RightUpperArm", chest, {0.21f * side, 0.2f, 0.0f});
  Piece(engine, *upper, PrimitiveType::Capsule, {0, -0.14f, 0}, {0.11f, 0.15f, 0.11f}, p.shirt);
  if (!left) Piece(engine, *upper, PrimitiveType::Box, {0.03f, -0.12f, 0.04f}, {0.05f, 0.1f, 0.06f}, p.blood);
  lb::Rigidbody* upperBody = Limb(*upper, 0.28f, 0.055f, 2.5f);
  // A negative angle lifts the arm forward. The range takes in the x angles the clips give the
  // upper arms, which run from -165 in the claw to -5 in the death pose.
  Hinge(*upper, chestBody, -170.0f, 60.0f);
  // The offset equals the 0.28 length of the upper arm's capsule, which puts the elbow at that
  // capsule's lower end.
  lb::GameObject* fore = Bone(engine, left ? "LeftForearm" : "RightForearm", *upper, {0, -0.28f, 0});
  Piece(engine, *fore, PrimitiveType::Capsule, {0, -0.13f, 0}, {0.085f, 0.14f, 0.085f}, p.skin);
  Piece(engine, *fore, PrimitiveType::Box, {0, -0.16f, 0.035f}, {0.05f, 0.07f, 0.03f}, p.rot);
  // A bony hand with long, dirty fingers.
  Piece(engine, *fore, PrimitiveType::Box, {0, -0.31f, 0.0f}, {0.08f, 0.09f, 0.035f}, p.skin);
  // Fingers 0, 1 and 2 land at x = -0.024, 0 and 0.024, centred on the hand. The -25 degree tilt
  // points their tips forward.
  for (int f = 0; f < 3; ++f)
    Piece(engine, *fore, PrimitiveType::Box, {(static_cast<float>(f) - 1.0f) * 0.024f, -0.38f, 0.012f},
          {0.016f, 0.07f, 0.016f}, p.rot, {-25, 0, 0});
  Limb(*fore, 0.36f, 0.045f, 2.0f);
  // The elbow folds forward, through negative angles, and stops at straight; the knee in BuildLeg
  // is the opposite, folding back through 0 to 140.
  Hinge(*fore, upperBody, -130.0f, 0.0f);
  return upper;
}

void BuildLeg(lb::Engine& engine, lb::GameObject& hips, lb::Rigidbody* hipsBody, const Palette& p, bool left) {
  const float side = left ? -1.0f : 1.0f;
  lb::GameObject* thigh = Bone(engine, left ? "LeftThigh" : "RightThigh", hips, {0.1f * side, -0.06f, 0.0f});
  Piece(engine, *thigh, PrimitiveType::Capsule, {0, -0.21f, 0}, {0.15f, 0.23f, 0.15f}, p.overalls);
  lb::Rigidbody* thighBody = Limb(*thigh, 0.42f, 0.075f, 7.0f);
  Hinge(*thigh, hipsBody, -100.0f, 30.0f);
  // The leg lengths and the hips' height belong together. The knee is at 0.95 - 0.06 - 0.43 =
  // 0.46, the boot's centre 0.41 below it at 0.05, and half the boot's 0.09 height leaves the sole
  // 0.005 above the ground. A change to one of these sinks or lifts the feet.
  lb::GameObject* shin = Bone(engine, left ? "LeftShin" : "RightShin", *thigh, {0, -0.43f, 0});
  Piece(engine, *shin, PrimitiveType::Capsule, {0, -0.2f, 0}, {0.12f, 0.22f, 0.12f}, p.overalls);
  if (left) Piece(engine, *shin, PrimitiveType::Box, {0, -0.1f, 0.055f}, {0.09f, 0.12f, 0.02f}, p.blood);
  // The boot, its toe forward; the right one turned out a little (it drags).
  Piece(engine, *shin, PrimitiveType::Box, {0, -0.41f, 0.05f}, {0.11f, 0.09f, 0.26f}, p.boot,
        {0, left ? 0.0f : 14.0f, 0});
  Limb(*shin, 0.44f, 0.06f, 5.0f);
  Hinge(*shin, thighBody, 0.0f, 140.0f);
}

Skeleton BuildBody(lb::Engine& engine, lb::GameObject& root, const Palette& p) {
  Skeleton s;
  s.hips = Bone(engine, "Hips", root, {0, kHipsHeight, 0});
  Piece(engine, *s.hips, PrimitiveType::Box, {0, -0.02f, 0}, {0.34f, 0.2f, 0.22f}, p.overalls);
  // The belt and its ring of keys: he still carries the school's keys.
  Piece(engine, *s.hips, PrimitiveType::Box, {0, 0.07f, 0}, {0.35f, 0.04f, 0.23f}, p.boot);
  Piece(engine, *s.hips, PrimitiveType::Cylinder, {0.17f, 0.02f, 0.06f}, {0.05f, 0.004f, 0.05f}, p.metal, {0, 0, 90});
  Piece(engine, *s.hips, PrimitiveType::Box, {0.18f, -0.03f, 0.06f}, {0.008f, 0.06f, 0.02f}, p.metal);
  // The hips and the chest are boxes, so their collider and body are set up by hand instead of by
  // Limb, with the same damping. The hips get no hinge, since the other limbs hang from them.
  auto* hipsCollider = s.hips->AddComponent<lb::BoxCollider>();
  hipsCollider->SetSize({0.32f, 0.22f, 0.2f});
  auto* hipsBody = s.hips->AddComponent<lb::Rigidbody>();
  // With both arms and legs, the chest and the head, the bodies' masses add up to 65.
  hipsBody->mass = 12.0f;
  hipsBody->isKinematic = true;
  hipsBody->useGravity = false;
  hipsBody->drag = kLimbDrag;
  hipsBody->angularDrag = kLimbAngularDrag;

  // The spine, like the neck further down, is a plain transform with no collider or body. The
  // chest's hinge therefore connects to the hips' body, and the head's to the chest's.
  lb::GameObject* spine = Bone(engine, "Spine", *s.hips, {0, 0.1f, 0});
  lb::GameObject* chest = Bone(engine, "Chest", *spine, {0, 0.12f, 0});
  // Stooped: a rounded back; the overall's bib over a torn shirt, the name patch half hanging.
  Piece(engine, *chest, PrimitiveType::Box, {0, 0.12f, 0}, {0.4f, 0.38f, 0.24f}, p.shirt);
  // The bib is a little deeper than the shirt and set forward: its front is at z = 0.1275 against
  // the shirt's 0.12, while its back, at -0.1175, stays inside the shirt's -0.12. So it shows at
  // the front and sides would hide within the wider shirt.
  Piece(engine, *chest, PrimitiveType::Box, {0, 0.06f, 0.005f}, {0.3f, 0.3f, 0.245f}, p.overalls);
  Piece(engine, *chest, PrimitiveType::Box, {0, 0.14f, -0.06f}, {0.36f, 0.16f, 0.18f}, p.shirt, {-20, 0, 0});
  // Centred at z = 0.128 and 0.005 thick, the patch reaches 0.1305, just proud of the bib's front,
  // so the two faces do not coincide. The stain on the next line reaches 0.13 for the same effect.
  Piece(engine, *chest, PrimitiveType::Box, {-0.08f, 0.12f, 0.128f}, {0.08f, 0.035f, 0.005f}, p.patch, {0, 0, -12});
  Piece(engine, *chest, PrimitiveType::Box, {0.06f, 0.0f, 0.126f}, {0.12f, 0.16f, 0.008f}, p.blood, {0, 0, 8});
  Piece(engine, *chest, PrimitiveType::Box, {-0.05f, 0.27f, 0.1f}, {0.1f, 0.06f, 0.04f}, p.rot);
  auto* chestCollider = chest->AddComponent<lb::BoxCollider>();
  chestCollider->SetSize({0.38f, 0.36f, 0.22f});
  chestCollider->SetCenter({0, 0.12f, 0});
  auto* chestBody = chest->AddComponent<lb::Rigidbody>();
  chestBody->mass = 15.0f;
  chestBody->isKinematic = true;
  chestBody->useGravity = false;
  chestBody->drag = kLimbDrag;
  chestBody->angularDrag = kLimbAngularDrag;
  Hinge(*chest, hipsBody, -20.0f, 60.0f);

  lb::GameObject* neck = Bone(engine, "Neck", *chest, {0, 0.3f, 0.02f});
  Piece(engine, *neck, PrimitiveType::Cylinder, {0, 0.04f, 0}, {0.09f, 0.05f, 0.09f}, p.skin);
  s.head = Bone(engine, "Head", *neck, {0, 0.08f, 0});
  // A sunken, lopsided face: the jaw hangs open, one eye socket dark, the cap pushed back.
  Piece(engine, *s.head, PrimitiveType::Sphere, {0, 0.1f, 0}, {0.19f, 0.22f, 0.2f}, p.skin);
  Piece(engine, *s.head, PrimitiveType::Box, {0, 0.0f, 0.03f}, {0.13f, 0.06f, 0.12f}, p.skin, {18, 0, 0});
  Piece(engine, *s.head, PrimitiveType::Box, {0, 0.03f, 0.085f}, {0.09f, 0.02f, 0.02f}, p.teeth, {10, 0, 0});
  Piece(engine, *s.head, PrimitiveType::Box, {0, 0.015f, 0.08f}, {0.08f, 0.02f, 0.03f}, p.blood, {10, 0, 0});
  Piece(engine, *s.head, PrimitiveType::Sphere, {-0.045f, 0.12f, 0.085f}, {0.035f, 0.03f, 0.03f}, p.eye);
  Piece(engine, *s.head, PrimitiveType::Sphere, {0.045f, 0.11f, 0.09f}, {0.035f, 0.035f, 0.02f}, p.rot);
  Piece(engine, *s.head, PrimitiveType::Box, {0.06f, 0.16f, 0.06f}, {0.05f, 0.06f, 0.06f}, p.rot);
  Piece(engine, *s.head, PrimitiveType::Cylinder, {0, 0.2f, -0.01f}, {0.21f, 0.035f, 0.22f}, p.cap, {-12, 0, 6});
  Piece(engine, *s.head, PrimitiveType::Box, {0, 0.18f, 0.12f}, {0.16f, 0.012f, 0.09f}, p.cap, {-5, 0, 6});
  Limb(*s.head, 0.24f, 0.1f, 5.0f, true);
  Hinge(*s.head, chestBody, -50.0f, 50.0f);

  // The arms need chestBody and the legs hipsBody for their hinges, so these calls come after both
  // bodies exist.
  BuildArm(engine, *chest, chestBody, p, true);
  BuildArm(engine, *chest, chestBody, p, false);
  BuildLeg(engine, *s.hips, hipsBody, p, true);
  BuildLeg(engine, *s.hips, hipsBody, p, false);
  return s;
}

}  // namespace

ZombieBehaviour* CreateZombie(lb::Engine& engine, const ZombieSpec& spec, lb::GameObject* parent) {
  // The materials are made on the first call and shared by all zombies built later, so recolouring
  // one of them changes every zombie that wears it.
  static const Palette palette;
  lb::GameObject* root = engine.CreateGameObject(spec.name);
  root->SetTag(scene_tag::Zombie);
  root->SetLayer(kIgnoreRaycastLayer);
  root->transform().SetPositionAndRotation(spec.feet, lb::Quaternion::Euler(0.0f, spec.yaw, 0.0f));
  auto* walk = root->AddComponent<lb::CapsuleCollider>();
  walk->SetRadius(0.3f);
  walk->SetHeight(1.8f);
  // Half of the 1.8 height, so the capsule stands on the root's origin, which is at the feet, and
  // reaches from 0 to 1.8.
  walk->SetCenter({0.0f, 0.9f, 0.0f});
  auto* agent = root->AddComponent<lb::NavMeshAgent>();
  agent->acceleration = 6.0f;
  agent->angularSpeed = 200.0f;
  agent->radius = 0.3f;
  agent->height = 1.7f;
  auto* voice = root->AddComponent<lb::AudioSource>();
  voice->playOnAwake = false;
  voice->spatialBlend = 1.0f;
  auto* anim = root->AddComponent<lb::Animation>();
  anim->playAutomatically = false;
  for (const auto& clip : zombie_clips::All()) anim->AddClip(clip);

  // Has to come before the components below, which store the addresses of the hips' and head's
  // transforms.
  const Skeleton skeleton = BuildBody(engine, *root, palette);
  auto* health = root->AddComponent<NPCHealth>();
  health->Hips = &skeleton.hips->transform();
  health->Health = spec.health;
  auto* look = root->AddComponent<NPCLookAt>();
  look->head = &skeleton.head->transform();

  auto* z = root->AddComponent<ZombieBehaviour>();
  z->npcHealth = health;
  z->_agent = agent;
  z->_Animator = anim;
  z->capsule = walk;
  z->intelligence = spec.intelligence;
  // Its sight and its noise sweep ignore what shots ignore: its own walking capsule.
  z->searchMask = z->attractionMask = ~lb::LayerMask::Of(kIgnoreRaycastLayer);
  z->walkSpeed = 0.55f;  // a shamble; it covers ground only when it runs at him
  z->runSpeed = 3.2f;
  z->AttackSound = {"Zombie_Claw"};
  if (!spec.route.empty()) {
    // The route is not made a child of the zombie, since its points would then move along with it.
    // Without a parent it becomes a top-level object. An empty route creates nothing and leaves
    // Waypoints as it was.
    lb::GameObject* route = engine.CreateGameObject(spec.name + "Route", parent ? &parent->transform() : nullptr);
    for (const Vector3& at : spec.route)
      engine.CreateGameObject("Waypoint", &route->transform())->transform().SetPosition(at);
    z->Waypoints = route;
  }
  return z;
}

}  // namespace zombie_rig
