/*
 * Moves a mouth and two eyelids every frame from the lip-sync level, the current expression and a
 * blink clock. Build creates the lids and wires the references, Start stores the resting
 * placement, and Update writes each part as its rest plus an offset, so nothing adds up from frame
 * to frame. The voice steers it by writing expression, which the next Update turns into lid cover
 * and mouth opening.
 */
#include "stalker/VelmoraFace.h"

#include <algorithm>
#include <cmath>

#include "building/SceneNames.h"
#include "platform/audio/LipSyncPlayer.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

// The rig's eyes: 0.022 m tall, centred 0.125 m up the head, 0.106 m forward.
constexpr float kEyeHeight = 0.022f;
constexpr float kEyeCentre = 0.125f;

lb::GameObject* Lid(lb::Engine& engine, lb::GameObject& head, const char* name, float x, const lb::MaterialPtr& skin) {
  lb::GameObject* g = engine.CreateGameObject(name, &head.transform());
  // Resting just above the eye; it covers the eye by growing down from its top edge.
  g->transform().SetLocalPosition({x, kEyeCentre + kEyeHeight * 0.5f, 0.108f});
  g->transform().SetLocalScale({0.04f, 0.001f, 0.008f});
  g->AddComponent<lb::MeshFilter>()->SetPrimitive(lb::PrimitiveType::Box);
  auto* r = g->AddComponent<lb::MeshRenderer>();
  r->SetSharedMaterial(skin);
  r->isStatic = false;
  return g;
}

}  // namespace

void VelmoraFace::Reflect(lb::ComponentTypeBuilder<VelmoraFace>& b) {
  b.Field("mouthOpenHeight", &VelmoraFace::mouthOpenHeight);
  b.Field("blinkInterval", &VelmoraFace::blinkInterval);
  b.Field("blinkLength", &VelmoraFace::blinkLength);
}

void VelmoraFace::Start() {
  if (lb::GameObject* m = mouth.get()) {
    mouthRestPosition_ = m->transform().localPosition();
    mouthRestScale_ = m->transform().localScale();
  }
  if (lb::GameObject* l = lidL.get()) {
    // Only the left lid is measured, and Update uses its height and scale for both. The two lids
    // therefore have to be built alike, differing in x alone.
    lidRestPosition_ = l->transform().localPosition();
    lidRestScale_ = l->transform().localScale();
  }
}

float VelmoraFace::CoverFor(FaceExpression e) const {
  switch (e) {
    case FaceExpression::Crazy:
    case FaceExpression::Surprised:
      return 0.0f;
    case FaceExpression::Angry:
      return 0.55f;
    case FaceExpression::Laughing:
      return 0.7f;
    case FaceExpression::Calm:
      break;
  }
  return 0.2f;
}

void VelmoraFace::Update() {
  const float dt = time().deltaTime();
  const lb::LipSyncPlayer* player = lipSync.get();
  const float spoken = player ? player->mouthOpen() : 0.0f;
  // A laugh or a crazed stare keeps the mouth a little open between sounds.
  const float rest = expression == FaceExpression::Laughing || expression == FaceExpression::Crazy ? 0.25f : 0.0f;
  // The resting gap applies only while a clip plays, so the mouth closes when the sound ends. In a
  // laugh a level of 0.1 is lifted to 0.25, while 0.6 stays 0.6.
  mouthOpen_ = std::clamp(std::max(spoken, player && player->isPlaying() ? rest : 0.0f), 0.0f, 1.0f);
  if (lb::GameObject* m = mouth.get()) {
    const float grow = mouthOpenHeight * mouthOpen_;
    lb::Vector3 scale = mouthRestScale_;
    scale.y += grow;
    lb::Vector3 at = mouthRestPosition_;
    at.y -= grow * 0.5f;  // the jaw drops; the upper lip stays
    m->transform().SetLocalScale(scale);
    m->transform().SetLocalPosition(at);
  }

  blinkClock_ += dt;
  // With the defaults one cycle lasts 4.42 s and the eyes are shut from 4.3 s on. A crazed stare
  // skips the blink but leaves the clock running.
  if (blinkClock_ >= blinkInterval + blinkLength) blinkClock_ = 0.0f;
  const bool blinking = blinkClock_ >= blinkInterval && expression != FaceExpression::Crazy;
  lidCover_ = blinking ? 1.0f : CoverFor(expression);
  const float cover = kEyeHeight * lidCover_;
  for (lb::GameObject* lid : {lidL.get(), lidR.get()}) {
    if (!lid) continue;
    lb::Vector3 scale = lidRestScale_;
    scale.y += cover;
    lb::Vector3 at = lid->transform().localPosition();
    // A box grows both ways from its centre, so moving it down by half the growth keeps its top
    // edge still. A full blink takes the height from 0.001 to 0.023 and the centre from 0.136 to
    // 0.125, the middle of the eye.
    at.y = lidRestPosition_.y - cover * 0.5f;
    lid->transform().SetLocalScale(scale);
    lid->transform().SetLocalPosition(at);
  }
}

// A head without a face renderer leaves skin null, and one without a mouth leaves that reference
// empty, which Start and Update skip.
VelmoraFace* VelmoraFace::Build(lb::Engine& engine, lb::GameObject& head, lb::LipSyncPlayer& lipSync) {
  lb::MaterialPtr skin;
  if (lb::Transform* face = head.transform().Find(scene_object::Face)) {
    if (auto* r = face->gameObject().GetComponent<lb::MeshRenderer>()) skin = r->sharedMaterial();
  }
  auto* f = head.AddComponent<VelmoraFace>();
  f->lipSync = &lipSync;
  if (lb::Transform* m = head.transform().Find(scene_object::Mouth)) f->mouth = &m->gameObject();
  f->lidL = Lid(engine, head, "LidL", -0.042f, skin);
  f->lidR = Lid(engine, head, "LidR", 0.042f, skin);
  return f;
}
