#include "stalker/VelmoraRig.h"

#include <string>

#include "building/SceneNames.h"
#include "effects/DestroyParticle.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraChase.h"
#include "stalker/VelmoraCommands.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraDebugOverlay.h"
#include "stalker/VelmoraErrands.h"
#include "stalker/VelmoraLookAt.h"
#include "stalker/VelmoraMoodController.h"
#include "stalker/VelmoraVoiceRig.h"

namespace {

using lb::GameObject;
using lb::Vector3;

// Must agree with the leg offsets in BuildLeg: 0.95 - 0.06 - 0.44 - 0.42 puts the shoe's centre at
// 0.03, and with half its 0.07 height the sole ends 5 mm below the root, practically at floor
// level.
constexpr float kHipsHeight = 0.95f;  // metres above her feet
constexpr float kHeadHeight = 1.52f;  // the head bone, her sight origin

struct Palette {
  lb::MaterialPtr skin, blouse, skirt, hair, socks, shoes, eyes, sockets, blade, handle;
};

lb::MaterialPtr Toon(const std::string& name, const lb::Color& color) {
  auto m = lb::Material::Create(name, "Toon");
  m->SetColor(color);
  m->SetFloat("_SelfLitIntensity", 0.0f);
  return m;
}

Palette MakePalette() {
  Palette p;
  // Her skin and blouse give off a little light of their own, so she reads pale in a dark hall
  // before the glow of her nearness adds to it.
  p.skin = Toon("velmora_skin", lb::Color(0.95f, 0.92f, 0.90f, 1.0f));
  p.skin->SetColor("_EmissionColor", lb::Color(0.22f, 0.21f, 0.21f, 1.0f));
  p.blouse = Toon("velmora_blouse", lb::Color(0.92f, 0.92f, 0.89f, 1.0f));
  p.blouse->SetColor("_EmissionColor", lb::Color(0.10f, 0.10f, 0.10f, 1.0f));
  p.skirt = Toon("velmora_skirt", lb::Color(0.09f, 0.09f, 0.16f, 1.0f));
  p.hair = Toon("velmora_hair", lb::Color(0.05f, 0.04f, 0.05f, 1.0f));
  p.socks = Toon("velmora_socks", lb::Color(0.08f, 0.08f, 0.10f, 1.0f));
  p.shoes = lb::Material::Create("velmora_shoes");
  p.shoes->SetColor(lb::Color(0.05f, 0.03f, 0.03f, 1.0f));
  // Her eyes: unlit white whose alpha the glow drives (opaque far off, clear up close).
  p.eyes = lb::Material::Create("velmora_eyes", "Unlit/Transparent");
  p.eyes->SetColor(lb::Color(1.0f, 1.0f, 1.0f, 1.0f));
  p.sockets = lb::Material::Create("velmora_sockets");
  p.sockets->SetColor(lb::Color(0.10f, 0.06f, 0.07f, 1.0f));
  // Steel that catches what little light there is.
  p.blade = lb::Material::Create("velmora_blade");
  p.blade->SetColor(lb::Color(0.85f, 0.86f, 0.90f, 1.0f));
  p.blade->SetColor("_EmissionColor", lb::Color(0.25f, 0.25f, 0.27f, 1.0f));
  p.blade->SetFloat("_Glossiness", 0.9f);
  p.handle = lb::Material::Create("velmora_handle");
  p.handle->SetColor(lb::Color(0.10f, 0.07f, 0.05f, 1.0f));
  return p;
}

// Sets a position and no scale, so that offsets further down the chain stay in metres. The names
// matter too: the animator is given its look-at bone as a path of them.
GameObject* Bone(lb::Engine& engine, const char* name, GameObject& parent, const Vector3& local) {
  GameObject* g = engine.CreateGameObject(name, &parent.transform());
  g->transform().SetLocalPosition(local);
  return g;
}

// A drawn box leaf: its scale carries the size, so nothing hangs below it.
GameObject* Piece(lb::Engine& engine, GameObject& bone, const char* name, const Vector3& center, const Vector3& size,
                  const lb::MaterialPtr& material, const Vector3& euler = {},
                  lb::PrimitiveType shape = lb::PrimitiveType::Box) {
  GameObject* g = engine.CreateGameObject(name, &bone.transform());
  g->transform().SetLocalPosition(center);
  g->transform().SetLocalRotation(lb::Quaternion::Euler(euler));
  g->transform().SetLocalScale(size);
  g->AddComponent<lb::MeshFilter>()->SetPrimitive(shape);
  auto* r = g->AddComponent<lb::MeshRenderer>();
  r->SetSharedMaterial(material);
  // The piece moves with its bone, so it must not be handled as fixed scenery.
  r->isStatic = false;
  return g;
}

// The origin lies in the middle of the grip and the knife points along its own +z: the handle
// covers -0.055 to 0.055 and the blade 0.05 to 0.29, overlapping by 5 mm so that no gap shows.
GameObject* Knife(lb::Engine& engine, GameObject& parent, const char* name, const Vector3& local, const Vector3& euler,
                  const Palette& p) {
  GameObject* k = Bone(engine, name, parent, local);
  k->transform().SetLocalRotation(lb::Quaternion::Euler(euler));
  Piece(engine, *k, "KnifeHandle", {0.0f, 0.0f, 0.0f}, {0.035f, 0.03f, 0.11f}, p.handle);
  Piece(engine, *k, "KnifeBlade", {0.0f, 0.0f, 0.17f}, {0.045f, 0.012f, 0.24f}, p.blade);  // flat side to the front
  return k;
}

struct Arm {
  GameObject* hand;
};

Arm BuildArm(lb::Engine& engine, GameObject& chest, bool left, const Palette& p) {
  // Mirrors both the sideways offset and the roll: the left shoulder sits at x -0.20 turned by -7
  // degrees, the right at 0.20 turned by 7, so each arm leans outward.
  const float s = left ? -1.0f : 1.0f;
  GameObject* shoulder = Bone(engine, left ? "LeftShoulder" : "RightShoulder", chest, {0.20f * s, 0.16f, 0.0f});
  shoulder->transform().SetLocalRotation(lb::Quaternion::Euler(0.0f, 0.0f, 7.0f * s));  // hanging clear of her sides
  Piece(engine, *shoulder, "Sleeve", {0.0f, -0.13f, 0.0f}, {0.09f, 0.27f, 0.09f}, p.blouse);
  GameObject* forearm = Bone(engine, left ? "LeftForearm" : "RightForearm", *shoulder, {0.0f, -0.28f, 0.0f});
  Piece(engine, *forearm, "Forearm", {0.0f, -0.12f, 0.0f}, {0.07f, 0.24f, 0.07f}, p.skin);
  GameObject* hand = Bone(engine, left ? "LeftHand" : "RightHand", *forearm, {0.0f, -0.25f, 0.0f});
  Piece(engine, *hand, "Hand", {0.0f, -0.04f, 0.0f}, {0.06f, 0.09f, 0.04f}, p.skin);
  return {hand};
}

void BuildLeg(lb::Engine& engine, GameObject& hips, bool left, const Palette& p) {
  const float s = left ? -1.0f : 1.0f;
  GameObject* thigh = Bone(engine, left ? "LeftThigh" : "RightThigh", hips, {0.09f * s, -0.06f, 0.0f});
  Piece(engine, *thigh, "Thigh", {0.0f, -0.21f, 0.0f}, {0.12f, 0.42f, 0.12f}, p.skin);
  GameObject* shin = Bone(engine, left ? "LeftShin" : "RightShin", *thigh, {0.0f, -0.44f, 0.0f});
  Piece(engine, *shin, "Sock", {0.0f, -0.2f, 0.0f}, {0.10f, 0.40f, 0.10f}, p.socks);
  // There is no foot bone: the shoe hangs on the shin, set 0.04 forward so that the toe sticks out
  // further than the heel.
  Piece(engine, *shin, "Shoe", {0.0f, -0.42f, 0.04f}, {0.11f, 0.07f, 0.22f}, p.shoes);
}

// Head bone children: face, hair, eyes. Returns the head.
GameObject* BuildHead(lb::Engine& engine, GameObject& neck, const Palette& p) {
  GameObject* head = Bone(engine, "Head", neck, {0.0f, 0.07f, 0.0f});
  Piece(engine, *head, scene_object::Face, {0.0f, 0.11f, 0.0f}, {0.20f, 0.23f, 0.20f}, p.skin);
  Piece(engine, *head, "HairTop", {0.0f, 0.235f, -0.01f}, {0.22f, 0.06f, 0.23f}, p.hair);
  Piece(engine, *head, "HairBack", {0.0f, 0.02f, -0.115f}, {0.23f, 0.46f, 0.05f}, p.hair);
  Piece(engine, *head, "HairSideL", {-0.11f, 0.06f, -0.02f}, {0.04f, 0.36f, 0.18f}, p.hair);
  Piece(engine, *head, "HairSideR", {0.11f, 0.06f, -0.02f}, {0.04f, 0.36f, 0.18f}, p.hair);
  Piece(engine, *head, "Fringe", {0.0f, 0.195f, 0.095f}, {0.20f, 0.06f, 0.03f}, p.hair);
  // Dark hollows under the fringe, and in them the eye shine the glow fades as the player nears.
  Piece(engine, *head, "EyeSockets", {0.0f, 0.125f, 0.1f}, {0.15f, 0.045f, 0.01f}, p.sockets);
  Piece(engine, *head, "EyeL", {-0.042f, 0.125f, 0.106f}, {0.036f, 0.022f, 0.01f}, p.eyes);
  Piece(engine, *head, "EyeR", {0.042f, 0.125f, 0.106f}, {0.036f, 0.022f, 0.01f}, p.eyes);
  Piece(engine, *head, scene_object::Mouth, {0.0f, 0.045f, 0.101f}, {0.05f, 0.008f, 0.01f}, p.sockets);
  return head;
}

// The pleated skirt: a waistband and eight panels flaring out around the hips.
void BuildSkirt(lb::Engine& engine, GameObject& hips, const Palette& p) {
  Piece(engine, hips, "Waistband", {0.0f, 0.02f, 0.0f}, {0.30f, 0.06f, 0.20f}, p.skirt);
  for (int i = 0; i < 8; ++i) {
    const float yaw = 45.0f * static_cast<float>(i);
    // Panel 0 stands in front at z 0.104 and panel 2 at the side at x 0.13: the depth is squeezed
    // to 0.8 to follow the waistband, which is wider than it is deep. Neighbouring centres are
    // less than 0.10 m apart and the panels 0.12 m wide, so they leave no opening.
    const Vector3 out = lb::Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3(0.0f, 0.0f, 0.13f);
    Piece(engine, hips, "SkirtPleat", Vector3(out.x, -0.12f, out.z * 0.8f), {0.12f, 0.26f, 0.02f}, p.skirt,
          {-12.0f, yaw, 0.0f});
  }
}

// The blood of a hit that lands: a short dark spray from the tip of her knife, falling to the
// floor, copied at the hand's place by each hit (VelmoraChase::SpawnBloodFx) and gone after a
// second and a half. The template itself stays hidden in her hand.
void BuildBloodFx(lb::Engine& engine, GameObject& hand, VelmoraChase& chase) {
  GameObject* blood = Bone(engine, "BloodFx", hand, {0.0f, -0.2f, 0.05f});
  auto* spray = blood->AddComponent<lb::ParticleSystem>();
  spray->loop = false;
  spray->duration = 0.25f;
  spray->emission.rateOverTime = 160.0f;
  spray->startLifetime = 0.7f;
  spray->startSpeed = 2.2f;
  spray->startSize = 0.035f;
  spray->startColor = lb::Color(0.32f, 0.01f, 0.02f, 1.0f);
  spray->gravityModifier = 1.0f;
  spray->coneAngle = 40.0f;
  spray->maxParticles = 48;
  blood->AddComponent<DestroyParticle>()->destroyAfter = 1.5f;
  blood->SetActive(false);
  chase.bloodFx = blood;
}

}  // namespace

GameObject* CreateVelmoraRig(lb::Engine& engine, const Vector3& feet, float yawDegrees) {
  engine.BeginSceneBuild();
  const Palette p = MakePalette();

  GameObject* root = engine.CreateGameObject(scene_object::Velmora);
  root->transform().SetPositionAndRotation(feet, lb::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
  auto* agent = root->AddComponent<lb::NavMeshAgent>();
  agent->speed = 3.0f;
  agent->acceleration = 8.0f;
  agent->angularSpeed = 360.0f;
  agent->stoppingDistance = 0.2f;
  agent->radius = 0.3f;
  agent->height = 1.7f;
  auto* ai = root->AddComponent<VelmoraAI>();
  auto* controller = root->AddComponent<VelmoraController>();
  root->AddComponent<VelmoraErrands>();         // installs itself as her errands
  root->AddComponent<VelmoraMoodController>();  // installs itself on the controller's mood
  root->AddComponent<VelmoraChase>();           // and on its chase
  root->AddComponent<VelmoraDebugOverlay>();    // drawn only while ai_debug is 1

  // Skeleton and body.
  GameObject* model = Bone(engine, "Model", *root, {});
  auto* animator = model->AddComponent<lb::Animator>();
  animator->controllerName = "Velmora";
  animator->lookAtBone = "Hips/Spine/Chest/Neck/Head";
  GameObject* hips = Bone(engine, "Hips", *model, {0.0f, kHipsHeight, 0.0f});
  BuildSkirt(engine, *hips, p);
  GameObject* spine = Bone(engine, "Spine", *hips, {0.0f, 0.12f, 0.0f});
  Piece(engine, *spine, "Waist", {0.0f, 0.06f, 0.0f}, {0.26f, 0.16f, 0.17f}, p.blouse);
  GameObject* chest = Bone(engine, "Chest", *spine, {0.0f, 0.18f, 0.0f});
  Piece(engine, *chest, "Blouse", {0.0f, 0.07f, 0.0f}, {0.34f, 0.24f, 0.19f}, p.blouse);
  Piece(engine, *chest, "Bow", {0.0f, 0.15f, 0.1f}, {0.08f, 0.05f, 0.02f}, p.skirt);
  GameObject* neck = Bone(engine, "Neck", *chest, {0.0f, 0.20f, 0.0f});
  Piece(engine, *neck, "NeckSkin", {0.0f, 0.03f, 0.0f}, {0.075f, 0.08f, 0.075f}, p.skin);
  GameObject* head = BuildHead(engine, *neck, p);
  BuildArm(engine, *chest, true, p);
  const Arm right = BuildArm(engine, *chest, false, p);
  BuildLeg(engine, *hips, true, p);
  BuildLeg(engine, *hips, false, p);
  // She carries one knife loosely in her right hand, blade down; the other is her attack grip.
  GameObject* carried = Knife(engine, *right.hand, "KnifeCarried", {0.0f, -0.06f, 0.03f}, {-80.0f, 0.0f, 0.0f}, p);
  GameObject* inHand = Knife(engine, *right.hand, "KnifeInHand", {0.0f, -0.07f, 0.02f}, {-60.0f, 0.0f, 0.0f}, p);
  inHand->SetActive(false);
  BuildBloodFx(engine, *right.hand, *root->GetComponent<VelmoraChase>());

  // Her head follows a look-around target that her idle glances move, or the player's head.
  GameObject* lookAround = Bone(engine, "LookAround", *root, {0.0f, kHeadHeight, 0.0f});
  auto* lookAnimator = lookAround->AddComponent<lb::Animator>();
  lookAnimator->controllerName = "VelmoraLookAround";
  GameObject* lookTarget = Bone(engine, "LookTarget", *lookAround, {0.0f, 0.0f, 2.0f});
  auto* lookAt = root->AddComponent<VelmoraLookAt>();
  lookAt->animator = animator;
  lookAt->target = lookTarget;

  // Probes.
  GameObject* ground = Bone(engine, "Ground", *root, {0.0f, 0.1f, 0.0f});
  GameObject* pathProbe = Bone(engine, "CheckObjectsInPath", *root, {0.0f, 1.2f, 0.3f});
  GameObject* pushProbe = Bone(engine, "PushWallTester", *root, {0.0f, 1.0f, -0.8f});

  // Wiring.
  ai->controller = controller;
  ai->toonShader = {p.skin, p.blouse, p.skirt, p.hair, p.socks};
  ai->eyeShader = p.eyes;
  controller->playerAgent = agent;
  controller->anim = animator;
  controller->aI = ai;
  controller->headPos = head;
  controller->lookAtIK = lookAt;
  controller->lookAtAnim = lookAnimator;
  controller->lookAtAnimTarget = lookTarget;
  controller->knifes = {carried, inHand};
  controller->handTransToFollow = right.hand;
  controller->ground = ground;
  controller->checkObjectsInPath = pathProbe;
  controller->PushWallTester = pushProbe;
  AttachVelmoraVoice(engine, *root, *head);

  engine.EndSceneBuild();
  RegisterStalkerCommands(engine);
  return root;
}
