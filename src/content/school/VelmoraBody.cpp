/*
 * Gives a rigged figure skinned meshes, and moves its jaw, lids and hair and plays its sounds each
 * frame. DressVelmora works on an existing rig: it finds the bones, adds six more, builds meshes
 * from where the bones stand, hides the box pieces and adds a VelmoraBodyDriver wired to the
 * stalker's components. The driver's LateUpdate reads the face, controller and chase from then on.
 * BuildVelmoraFigure makes a separate figure with its own joints and materials and no driver. Both
 * fill the bone list in the same order, which the kBone indices and the meshes depend on.
 */
#include "content/school/VelmoraBody.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/school/VelmoraMesh.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "stalker/VelmoraChase.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraFace.h"
#include "stalker/VelmoraFacialControl.h"

namespace content {
namespace {

using lb::GameObject;
using lb::Transform;
using lb::Vector3;

// The rig's box pieces that the skinned body replaces.
constexpr const char* kBoxPieces[] = {"Face",       "HairTop",  "HairBack",  "HairSideL",  "HairSideR",   "Fringe",
                                      "EyeSockets", "Mouth",    "LidL",      "LidR",       "Sleeve",      "Forearm",
                                      "Hand",       "Thigh",    "Sock",      "Shoe",       "Waist",       "Blouse",
                                      "Bow",        "NeckSkin", "Waistband", "SkirtPleat", "KnifeHandle", "KnifeBlade"};

// Searches depth first from the root itself and returns null when nothing fits. A piece with the
// right name but no MeshRenderer does not end the search. Where several pieces share a name, later
// siblings are reached first because the stack is taken from its end.
lb::MaterialPtr MaterialOf(Transform& root, const char* piece) {
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->gameObject().name() == piece) {
      if (auto* r = t->gameObject().GetComponent<lb::MeshRenderer>()) return r->sharedMaterial();
    }
    for (Transform* c : t->children()) stack.push_back(c);
  }
  return nullptr;
}

// Walks the whole tree, past matches too, because names can repeat and pieces can hang under one
// another. Only the renderers are switched off; the objects and their children stay.
void HideBoxes(Transform& root) {
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (const char* name : kBoxPieces) {
      if (t->gameObject().name() != name) continue;
      if (auto* r = t->gameObject().GetComponent<lb::MeshRenderer>()) r->SetEnabled(false);
    }
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

GameObject* Child(lb::Engine& engine, Transform& parent, const char* name, const Vector3& local) {
  GameObject* g = engine.CreateGameObject(name, &parent);
  g->transform().SetLocalPosition(local);
  return g;
}

// The order of `bones` has to be the one the mesh was built for. The body meshes share the full
// list, while a knife passes its own transform as the only bone.
void AddSkinned(lb::Engine& engine, Transform& model, const char* name, const lb::MeshPtr& mesh,
                const lb::MaterialPtr& material, const std::vector<Transform*>& bones) {
  GameObject* g = engine.CreateGameObject(name, &model);
  g->AddComponent<lb::MeshFilter>()->mesh = mesh;
  auto* r = g->AddComponent<lb::MeshRenderer>();
  r->SetSharedMaterial(material);
  r->skinned = true;
  g->AddComponent<lb::SkinnedMeshRenderer>()->Bind(bones);
}

}  // namespace

// Only the tuning numbers are registered here, not the clip names or the references that
// DressVelmora fills in.
void VelmoraBodyDriver::Reflect(lb::ComponentTypeBuilder<VelmoraBodyDriver>& b) {
  b.Field("jawOpenDegrees", &VelmoraBodyDriver::jawOpenDegrees);
  b.Field("lidShutDegrees", &VelmoraBodyDriver::lidShutDegrees);
  b.Field("hairSwing", &VelmoraBodyDriver::hairSwing);
  b.Field("hairStiffness", &VelmoraBodyDriver::hairStiffness);
  b.Field("breathVolume", &VelmoraBodyDriver::breathVolume);
  b.Field("humVolume", &VelmoraBodyDriver::humVolume);
}

void VelmoraBodyDriver::Start() {
  // Without this the first LateUpdate would measure the head's speed from whatever lastHead_ held
  // before, and the hair could start with a jerk.
  if (Transform* h = head.get()) lastHead_ = h->position();
  const lb::AudioLibrary& library = engine().Get<lb::AudioLibrary>();
  breathClip_ = library.Get(breathClip);
  humClip_ = library.Get(humClip);
  swingClip_ = library.Get(swingClip);
  windupBreathClip_ = library.Get(windupBreathClip);
  started_ = true;
}

// Plays two sounds for each windup: a breath in the frame it begins and a whoosh just before the
// blow lands. inWindup_ finds the beginning and swung_ lets the whoosh through once.
void VelmoraBodyDriver::UpdateWindup() {
  const VelmoraChase* c = chase.get();
  if (!c) return;
  const VelmoraAttackTimeline& blow = c->attack;
  const bool windup = blow.phase == AttackPhase::Windup;
  if (windup && !inWindup_) {
    swung_ = false;
    if (lb::AudioSource* b = breath.get(); b && windupBreathClip_) b->PlayOneShot(windupBreathClip_, 1.0f);
  }
  // Set after the test above, which compares this frame's phase with the last frame's.
  inWindup_ = windup;
  // The swing is heard as the blow comes down: its whoosh peaks about 0.16 s after it starts.
  const float lands = blow.windup > 0.0f ? blow.windup : VelmoraChase::kStabHitDelay;
  // With a windup of 0.6 the whoosh starts once inPhase reaches 0.42. A windup of 0.18 or less
  // puts the threshold at or below zero, so it can start in the same frame as the breath.
  if (windup && !swung_ && blow.inPhase >= lands - 0.18f) {
    swung_ = true;
    if (lb::AudioSource* s = swing.get(); s && swingClip_) s->PlayOneShot(swingClip_, 1.0f);
  }
}

// One source serves both loops, so mode_ (0 silent, 1 breath, 2 hum) changes only after level_ has
// faded to zero.
void VelmoraBodyDriver::UpdateBreath(float dt) {
  lb::AudioSource* source = breath.get();
  const VelmoraController* she = controller.get();
  if (!source || !she) return;
  const AIState s = she->state();
  // isAttacking counts as hunting in any state, so hunting and calm can both be true; the choice
  // of `want` below then favours hunting. A state in neither list leads to silence.
  const bool hunting = s == AIState::Chasing || s == AIState::Attacking || s == AIState::FoundYou ||
                       s == AIState::PushPlayerDown || s == AIState::RoomChase || s == AIState::Kill ||
                       s == AIState::ScarePlayer || she->isAttacking;
  const bool calm = s == AIState::Searching || s == AIState::Moving || s == AIState::MoveToLocation ||
                    s == AIState::Investigating || s == AIState::FindingSpot || s == AIState::WaitInsideRoom ||
                    s == AIState::Waiting || s == AIState::Stalking;
  const bool speaking = voice && voice->IsLinePlaying();
  // Both timers run down in every state, so humming time is also used up while she hunts or
  // speaks.
  humPause_ -= dt;
  humLeft_ -= dt;
  if (calm && !speaking && humPause_ <= 0.0f && humLeft_ <= 0.0f) {
    // The next number comes from seed_ alone, so the same starting seed repeats the same pauses.
    // The shift binds before the mask: the low 8 bits are dropped and the next 16 give r from 0 to
    // 1, both ends included.
    seed_ = seed_ * 1664525u + 1013904223u;
    const float r = static_cast<float>(seed_ >> 8 & 0xffffu) / 65535.0f;
    humLeft_ = 8.0f + 8.0f * r;  // a verse or two
    // The pause is counted from the start of the hum and so contains it. An r of 0 gives 8 s of
    // humming and 12 s of quiet, an r of 1 gives 16 s and 32 s.
    humPause_ = humLeft_ + 12.0f + 20.0f * r;
  }
  // Speaking ends the hum but not the hunting breath.
  const int want = hunting ? 1 : (calm && !speaking && humLeft_ > 0.0f ? 2 : 0);
  // Fade the playing loop out before switching what it plays.
  const float target = want == mode_ && want != 0 ? 1.0f : 0.0f;
  // The level moves by 2 per second, so a full fade takes half a second. Going from hum to breath
  // therefore takes about a second: down, switch, up.
  level_ = std::clamp(level_ + (target > level_ ? dt : -dt) * 2.0f, 0.0f, 1.0f);
  if (level_ <= 0.0f && want != mode_) {
    // The mode changes even when the clip is missing; the source then just stays stopped and the
    // switch is not tried again each frame.
    mode_ = want;
    source->Stop();
    const std::shared_ptr<lb::AudioClip>& clip = mode_ == 1 ? breathClip_ : humClip_;
    if (mode_ != 0 && clip) {
      source->clip = clip;
      source->loop = true;
      source->Play();
    }
  }
  // Mode 0 picks the hum volume as well, which does not matter because level_ has reached zero
  // before that mode begins and is not raised in it.
  source->volume = level_ * (mode_ == 1 ? breathVolume : humVolume);
}

void VelmoraBodyDriver::LateUpdate() {
  const float dt = time().deltaTime();
  const VelmoraFace* f = face.get();
  const float mouth = f ? f->mouthOpen() : 0.0f;
  // Without a face the mouth stays shut and the lids rest at a cover of 0.2.
  const float cover = f ? f->lidCover() : 0.2f;
  if (Transform* j = jaw.get()) j->SetLocalRotation(lb::Quaternion::Euler(jawOpenDegrees * mouth, 0.0f, 0.0f));
  // Wide open the lid rests turned up behind the brow; shut it has turned down over the eye.
  const lb::Quaternion lid = lb::Quaternion::Euler(-15.0f + lidShutDegrees * cover, 0.0f, 0.0f);
  // The angle grows evenly with the cover: if lidShutDegrees were 60, covers of 0, 0.5 and 1 would
  // give -15, 15 and 45 degrees.
  if (Transform* l = lidLeft.get()) l->SetLocalRotation(lid);
  if (Transform* r = lidRight.get()) r->SetLocalRotation(lid);

  UpdateBreath(dt);
  UpdateWindup();
  Transform* h = head.get();
  // A zero time step would divide by zero in the velocity below. Jaw, lids and sounds come before
  // this return, so they are updated even without a head or while time stands still.
  if (!h || dt <= 0.0f) return;
  const Vector3 now = h->position();
  // The speed is turned into the head's own axes, so the hair trails correctly whichever way she
  // faces. Only the position is measured: turning the head on the spot gives no velocity.
  const Vector3 velocity = h->InverseTransformDirection((now - lastHead_) / dt);
  lastHead_ = now;
  clock_ += dt;
  // The hair trails the head's motion and settles back; at rest it drifts a little, as if in a draught.
  Vector3 target(std::clamp(velocity.z, -4.0f, 4.0f) * hairSwing, 0.0f,
                 std::clamp(-velocity.x, -4.0f, 4.0f) * hairSwing);
  // The clamps above cap each axis at a speed of 4, so a sudden jump in position aims the hair at
  // no more than 4 * hairSwing; the drift is added on top of that.
  target.x += 1.5f * std::sin(clock_ * 0.9f);
  target.z += 1.0f * std::sin(clock_ * 0.6f + 1.3f);
  // The share of the remaining way covered in one step depends on dt, which keeps the settling the
  // same at different frame rates. With a stiffness of 6 and 60 frames a second k is about 0.095.
  const float k = 1.0f - std::exp(-dt * hairStiffness);
  swing_ = swing_ + (target - swing_) * k;
  for (int i = 0; i < 3; ++i) {
    Transform* bone = hair[i].get();
    if (!bone) continue;
    // Index 1 is the back strand, which gets no sideways turn and the full roll. The index added
    // to the sine keeps the two side strands out of step.
    const float side = i == 1 ? 0.0f : 0.3f * std::sin(clock_ * 1.1f + static_cast<float>(i));
    bone->SetLocalRotation(lb::Quaternion::Euler(swing_.x, side, swing_.z * (i == 1 ? 1.0f : 0.8f)));
  }
}

// Returns false before anything is created or changed when Model or a bone is missing, so the box
// body then stays as it was. Other components the driver uses have to be on the stalker already,
// as they are looked up once here.
bool DressVelmora(lb::Engine& engine, GameObject& stalker) {
  Transform* model = stalker.transform().Find("Model");
  if (!model) {
    lb::Log::Error("DressVelmora: " + stalker.name() + " has no Model");
    return false;
  }
  // The order is a contract: these fill places 0 to 14 of the bone list, with the head at 4 and
  // the right hand at 10, the same as `joints` in BuildVelmoraFigure.
  const char* paths[] = {"Hips",
                         "Hips/Spine",
                         "Hips/Spine/Chest",
                         "Hips/Spine/Chest/Neck",
                         "Hips/Spine/Chest/Neck/Head",
                         "Hips/Spine/Chest/LeftShoulder",
                         "Hips/Spine/Chest/LeftShoulder/LeftForearm",
                         "Hips/Spine/Chest/LeftShoulder/LeftForearm/LeftHand",
                         "Hips/Spine/Chest/RightShoulder",
                         "Hips/Spine/Chest/RightShoulder/RightForearm",
                         "Hips/Spine/Chest/RightShoulder/RightForearm/RightHand",
                         "Hips/LeftThigh",
                         "Hips/LeftThigh/LeftShin",
                         "Hips/RightThigh",
                         "Hips/RightThigh/RightShin"};
  std::vector<Transform*> bones;
  for (const char* path : paths) {
    Transform* t = model->Find(path);
    if (!t) {
      lb::Log::Error(std::string("DressVelmora: her rig has no bone ") + path);
      return false;
    }
    bones.push_back(t);
  }
  // Opened only after the last early return, so it is matched by the EndSceneBuild at the end.
  engine.BeginSceneBuild();
  Transform& head = *bones[kBoneHead];
  Transform& jaw = Child(engine, head, "JawBone", VelmoraJawPivot())->transform();
  Transform& lidLeft = Child(engine, head, "LidBoneL", VelmoraEyeCentre(true))->transform();
  Transform& lidRight = Child(engine, head, "LidBoneR", VelmoraEyeCentre(false))->transform();
  Transform& hairLeft = Child(engine, head, "HairBoneL", {-0.075f, 0.10f, -0.01f})->transform();
  Transform& hairBack = Child(engine, head, "HairBoneBack", {0.0f, 0.12f, -0.08f})->transform();
  Transform& hairRight = Child(engine, head, "HairBoneR", {0.075f, 0.10f, -0.01f})->transform();
  // The added bones take places 15 to 20, which makes 21 in all. kVelmoraBoneCount must not exceed
  // that, as the loop below indexes the list up to it.
  for (Transform* t : {&jaw, &lidLeft, &lidRight, &hairLeft, &hairBack, &hairRight}) bones.push_back(t);

  VelmoraBonePositions at;
  // Positions are taken in the model's space, so the meshes do not depend on where the stalker
  // stands. They do depend on the pose at this moment.
  for (int i = 0; i < kVelmoraBoneCount; ++i)
    at[static_cast<size_t>(i)] = model->InverseTransformPoint(bones[static_cast<size_t>(i)]->position());
  const VelmoraBodyMeshes meshes = BuildVelmoraBodyMeshes(at);
  Transform& root = stalker.transform();
  const lb::MaterialPtr skin = MaterialOf(root, "Face"), blouse = MaterialOf(root, "Blouse"),
                        skirt = MaterialOf(root, "Waistband"), hair = MaterialOf(root, "HairTop"),
                        socks = MaterialOf(root, "Sock"), blade = MaterialOf(root, "KnifeBlade");
  // Her paint carries the shading: the pale materials are toned down so that a torch held at arm's
  // length lights her face without burning it white (their glow in the dark is their own).
  if (skin) skin->SetColor(lb::Color(0.72f, 0.70f, 0.70f, 1.0f));
  if (blouse) blouse->SetColor(lb::Color(0.70f, 0.70f, 0.68f, 1.0f));
  AddSkinned(engine, *model, "BodySkin", meshes.skin, skin, bones);
  AddSkinned(engine, *model, "BodyBlouse", meshes.blouse, blouse, bones);
  AddSkinned(engine, *model, "BodySkirt", meshes.skirt, skirt, bones);
  AddSkinned(engine, *model, "BodyHair", meshes.hair, hair, bones);
  AddSkinned(engine, *model, "BodySocks", meshes.socks, socks, bones);

  // Her knives: the modelled knife on each knife object of the rig.
  const lb::MeshPtr knife = BuildVelmoraKnifeMesh();
  for (const char* name : {"KnifeCarried", "KnifeInHand"}) {
    // A rig may lack either knife object; the other one is still dressed.
    Transform* k = bones[kBoneRightHand]->Find(name);
    if (!k) continue;
    AddSkinned(engine, *k, "KnifeMesh", knife, blade, {k});
  }
  // The shine in her eyes: small and deep in the sockets now.
  for (const char* name : {"EyeL", "EyeR"}) {
    Transform* e = head.Find(name);
    if (!e) continue;
    // The fourth letter of the name tells the eyes apart.
    const bool left = name[3] == 'L';
    e->SetLocalPosition(VelmoraEyeCentre(left) + Vector3(0.0f, 0.0f, 0.0105f));
    e->SetLocalScale({0.013f, 0.009f, 0.003f});
    if (auto* f = e->gameObject().GetComponent<lb::MeshFilter>()) f->SetPrimitive(lb::PrimitiveType::Sphere);
  }
  // The new meshes and the two eyes stay drawn because their names are not in kBoxPieces. A new
  // object given one of those names would be hidden here.
  HideBoxes(root);

  // Her breath and humming, from her mouth; as far as her voice carries, a little less.
  auto* breath = Child(engine, head, "Breath", {0.0f, 0.06f, 0.09f})->AddComponent<lb::AudioSource>();
  // The source has no clip yet; UpdateBreath gives it one and starts it.
  breath->playOnAwake = false;
  breath->spatialBlend = 1.0f;
  breath->minDistance = 1.5f;
  breath->maxDistance = 22.0f;
  breath->group = lb::AudioGroup::Voice;

  // The whoosh has its own source, so the fading volume and the Stop in UpdateBreath do not touch
  // it.
  auto* swing = Child(engine, *bones[kBoneRightHand], "Swing", {0.0f, -0.08f, 0.0f})->AddComponent<lb::AudioSource>();
  swing->playOnAwake = false;
  swing->spatialBlend = 1.0f;
  swing->minDistance = 1.5f;
  swing->maxDistance = 18.0f;
  swing->group = lb::AudioGroup::Effects;

  auto* driver = stalker.AddComponent<VelmoraBodyDriver>();
  // Any of these lookups may give null, and the driver tests each reference before using it.
  // Without a VelmoraChase, for instance, there are no windup sounds.
  driver->chase = stalker.GetComponent<VelmoraChase>();
  driver->swing = swing;
  driver->controller = stalker.GetComponent<VelmoraController>();
  driver->voice = stalker.GetComponent<VelmoraFacialControl>();
  driver->breath = breath;
  driver->face = head.gameObject().GetComponent<VelmoraFace>();
  driver->head = &head;
  driver->jaw = &jaw;
  driver->lidLeft = &lidLeft;
  driver->lidRight = &lidRight;
  // The driver treats index 1 as the back strand, so this order has to stay.
  driver->hair[0] = &hairLeft;
  driver->hair[1] = &hairBack;
  driver->hair[2] = &hairRight;
  engine.EndSceneBuild();
  return true;
}

namespace {

// Makes a new material on each call, so colouring the figure leaves the stalker's materials alone.
lb::MaterialPtr Toon(const char* name, const lb::Color& color, const lb::Color& glow) {
  auto m = lb::Material::Create(name, "Toon");
  m->SetColor(color);
  m->SetColor("_EmissionColor", glow);
  return m;
}

}  // namespace

// Needs no existing rig. The model's origin lies at `feet`, and the joint heights are measured up
// from there.
GameObject* BuildVelmoraFigure(lb::Engine& engine, const Vector3& feet, float yawDegrees) {
  engine.BeginSceneBuild();
  GameObject* root = engine.CreateGameObject("VelmoraFigure");
  root->transform().SetPositionAndRotation(feet, lb::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
  Transform& model = Child(engine, root->transform(), "Model", {})->transform();
  // The rig's joints (VelmoraRig), hanging at rest.
  struct Joint {
    const char* name;
    // Index of the parent joint in the list, or -1 for the model. A parent has to stand before its
    // children, because the loop below looks it up among the bones already made.
    int parent;
    Vector3 at;
  };
  // Each offset is from the parent joint, so they add up along a chain: the head is at 0.95 + 0.12
  // + 0.18 + 0.20 + 0.07 = 1.52 and a shin at 0.95 - 0.06 - 0.44 = 0.45.
  const Joint joints[] = {{"Hips", -1, {0, 0.95f, 0}},
                          {"Spine", 0, {0, 0.12f, 0}},
                          {"Chest", 1, {0, 0.18f, 0}},
                          {"Neck", 2, {0, 0.20f, 0}},
                          {"Head", 3, {0, 0.07f, 0}},
                          {"LeftShoulder", 2, {-0.20f, 0.16f, 0}},
                          {"LeftForearm", 5, {0, -0.28f, 0}},
                          {"LeftHand", 6, {0, -0.25f, 0}},
                          {"RightShoulder", 2, {0.20f, 0.16f, 0}},
                          {"RightForearm", 8, {0, -0.28f, 0}},
                          {"RightHand", 9, {0, -0.25f, 0}},
                          {"LeftThigh", 0, {-0.09f, -0.06f, 0}},
                          {"LeftShin", 11, {0, -0.44f, 0}},
                          {"RightThigh", 0, {0.09f, -0.06f, 0}},
                          {"RightShin", 13, {0, -0.44f, 0}}};
  std::vector<Transform*> bones;
  for (const Joint& j : joints) {
    Transform& parent = j.parent < 0 ? model : *bones[static_cast<size_t>(j.parent)];
    bones.push_back(&Child(engine, parent, j.name, j.at)->transform());
  }
  // The arms are turned before the bone positions are read below, so the meshes are built around
  // this pose.
  bones[kBoneLeftShoulder]->SetLocalRotation(lb::Quaternion::Euler(0.0f, 0.0f, -7.0f));
  bones[kBoneRightShoulder]->SetLocalRotation(lb::Quaternion::Euler(0.0f, 0.0f, 7.0f));
  Transform& head = *bones[kBoneHead];
  // Same bones, order and offsets as in DressVelmora; a change in one place has to be made in the
  // other.
  for (const auto& [name, at] :
       {std::pair{"JawBone", VelmoraJawPivot()}, std::pair{"LidBoneL", VelmoraEyeCentre(true)},
        std::pair{"LidBoneR", VelmoraEyeCentre(false)}, std::pair{"HairBoneL", Vector3(-0.075f, 0.10f, -0.01f)},
        std::pair{"HairBoneBack", Vector3(0.0f, 0.12f, -0.08f)},
        std::pair{"HairBoneR", Vector3(0.075f, 0.10f, -0.01f)}})
    bones.push_back(&Child(engine, head, name, at)->transform());
  VelmoraBonePositions at;
  for (int i = 0; i < kVelmoraBoneCount; ++i)
    at[static_cast<size_t>(i)] = model.InverseTransformPoint(bones[static_cast<size_t>(i)]->position());
  const VelmoraBodyMeshes meshes = BuildVelmoraBodyMeshes(at);
  const lb::Color none(0, 0, 0, 1);
  AddSkinned(engine, model, "BodySkin", meshes.skin,
             Toon("velmora_figure_skin", lb::Color(0.95f, 0.92f, 0.90f, 1), lb::Color(0.16f, 0.16f, 0.16f, 1)), bones);
  AddSkinned(engine, model, "BodyBlouse", meshes.blouse,
             Toon("velmora_figure_blouse", lb::Color(0.92f, 0.92f, 0.89f, 1), lb::Color(0.08f, 0.08f, 0.08f, 1)),
             bones);
  AddSkinned(engine, model, "BodySkirt", meshes.skirt,
             Toon("velmora_figure_skirt", lb::Color(0.09f, 0.09f, 0.16f, 1), none), bones);
  AddSkinned(engine, model, "BodyHair", meshes.hair,
             Toon("velmora_figure_hair", lb::Color(0.05f, 0.04f, 0.05f, 1), none), bones);
  AddSkinned(engine, model, "BodySocks", meshes.socks,
             Toon("velmora_figure_socks", lb::Color(0.08f, 0.08f, 0.10f, 1), none), bones);
  // The knife hangs from her right hand, blade down along her leg.
  Transform& knife = Child(engine, *bones[kBoneRightHand], "Knife", {0.0f, -0.07f, 0.02f})->transform();
  knife.SetLocalRotation(lb::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  // The knife's own transform is its only bone, so the mesh follows the hand rigidly.
  AddSkinned(engine, knife, "KnifeMesh", BuildVelmoraKnifeMesh(),
             Toon("velmora_figure_blade", lb::Color(0.85f, 0.86f, 0.90f, 1), lb::Color(0.2f, 0.2f, 0.22f, 1)),
             {&knife});
  engine.EndSceneBuild();
  return root;
}

}  // namespace content
