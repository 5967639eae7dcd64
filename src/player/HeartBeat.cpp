/*
 * Drives the HUD heart and its sound from two inputs, the player's health and the distance to the
 * stalker. Each frame Update computes a speed for both, takes the faster, applies it to the icon's
 * animation and passes the frame time to Beat, which times the sounds. Start finds the HUD parts
 * and PlayHeart measures the clip, whose length is the beat interval at speed 1. Health is read
 * back from the HUD label, not from the health component.
 */
#include "player/HeartBeat.h"

#include <algorithm>
#include <charconv>

#include "interfaces/GameManagerInterface.h"
#include "interfaces/VelmoraInterface.h"
#include "interfaces/VelmoraLink.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Text.h"
#include "world/WorldSounds.h"

namespace {
constexpr const char* kHeartIcon = "HealthIcon";  // the HUD's heart beside the health number

lb::Animation* ClipPlayer(const lb::Ref<lb::GameObject>& holder) {
  return holder ? holder->GetComponent<lb::Animation>() : nullptr;
}

// Leading whole number of `text` ("87"); false when there is none.
bool ParseHealth(const std::string& text, int& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // Parsing stops at the first character that is not a digit, so "87 HP" gives 87. Empty or
  // non-numeric text fails and leaves `out` unchanged.
  return std::from_chars(begin, end, out).ec == std::errc{};
}
}  // namespace

void HeartBeat::Reflect(lb::ComponentTypeBuilder<HeartBeat>& b) {
  b.Field("heartAnimation", &HeartBeat::heartAnimation);
  b.Field("beatSpeed", &HeartBeat::beatSpeed);
  b.Field("heartBeatSpeeds", &HeartBeat::heartBeatSpeeds);
  b.Field("nearDistance", &HeartBeat::nearDistance);
  b.Field("closeDistance", &HeartBeat::closeDistance);
  b.Field("nearSpeed", &HeartBeat::nearSpeed);
  b.Field("heartSound", &HeartBeat::heartSound);
  b.Field("beatVolume", &HeartBeat::beatVolume);
}

float HeartBeat::SpeedFor(int health) const {
  if (heartBeatSpeeds.empty() || health >= heartBeatSpeeds.front().health) return beatSpeed;
  float result = beatSpeed;
  for (const HeartBeatSpeed& entry : heartBeatSpeeds) {
    if (entry.health >= health) result = entry.speed;
  }
  return result;
}

float HeartBeat::SpeedForDistance(float metres) const {
  // A negative distance is the mark for no active stalker.
  if (metres < 0.0f || metres >= nearDistance) return beatSpeed;
  // The lower bound prevents a division by zero when both distances are equal. With near 12, close
  // 2 and speeds from 1 to 2, 7 metres gives t = 0.5 and a speed of 1.5.
  const float span = std::max(nearDistance - closeDistance, 0.01f);
  const float t = std::clamp((nearDistance - metres) / span, 0.0f, 1.0f);
  return beatSpeed + (nearSpeed - beatSpeed) * t;
}

void HeartBeat::Awake() {
  engine().SetStateReporter(
      "heartbeat", [this] { return Report(); }, this);
}

// The reporter's lambda holds `this`, so it must be removed before the object goes away.
void HeartBeat::OnDestroy() { engine().RemoveStateReporter("heartbeat"); }

void HeartBeat::FindHud() {
  const GameManagerInterface* gm = GameManagerInterface::instance;
  if (!healthText && gm) healthText = gm->HealthText;
  // Nothing more to do once the heart is known, and without the label there is no parent to search
  // for the icon.
  if (m_animation || !healthText) return;
  const lb::Transform* hud = healthText->transform().parent();
  lb::Transform* icon = hud ? hud->Find(kHeartIcon) : nullptr;
  if (!icon) return;
  lb::GameObject& heart = icon->gameObject();
  auto* anim = heart.GetComponent<lb::Animation>();
  if (!anim) {
    anim = heart.AddComponent<lb::Animation>();
    anim->playAutomatically = false;
  }
  // A clip already on the component is kept; the library is asked only when it is missing.
  if (!anim->GetClip(heartAnimation)) {
    if (lb::AnimationClipPtr clip = engine().Get<lb::AnimationLibrary>().GetClip(heartAnimation))
      anim->AddClip(clip, heartAnimation);
  }
  m_animation = &heart;
}

void HeartBeat::PlayHeart() {
  lb::Animation* anim = ClipPlayer(m_animation);
  if (!anim) return;
  lb::AnimationClipPtr clip = anim->GetClip(heartAnimation);
  if (!clip) {
    lb::Log::Error("HeartBeat on " + gameObject().name() + ": no clip named '" + heartAnimation + "'");
    return;
  }
  // The minimum keeps the interval in Beat above zero, which would otherwise sound a beat on every
  // frame.
  beatLength_ = std::max(clip->length, 0.05f);
  anim->Play(heartAnimation);
}

void HeartBeat::Start() {
  started_ = true;
  FindHud();
  // Without a HUD (a scene built without the game manager) there is no heart to show.
  if (!ClipPlayer(m_animation) && healthText)
    lb::Log::Error("HeartBeat on " + gameObject().name() + " has no clip player");
  // An existing source keeps its own settings; Beat later plays through whichever one is here.
  if (!gameObject().GetComponent<lb::AudioSource>()) {
    auto* source = gameObject().AddComponent<lb::AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 0.0f;  // in the player's own head
  }
  PlayHeart();
}

void HeartBeat::OnEnable() {
  // Enabling before Start does nothing, as the HUD has not been looked up yet and Start plays the
  // heart itself.
  if (started_) PlayHeart();
}

void HeartBeat::Update() {
  int health = 0;
  // A label being rewritten keeps the last health.
  if (healthText && ParseHealth(healthText->text, health)) health_ = health;
  // A negative health_ means no number has been read so far, so the resting speed applies.
  const float byHealth = health_ < 0 ? beatSpeed : SpeedFor(health_);
  // Only a hunting stalker quickens it: before the tutorial lets her go (or switched off) she is not there.
  herDistance = -1.0f;
  const lb::GameObject* her = VelmoraLink::Object();
  const VelmoraInterface* face = VelmoraLink::Face();
  const lb::Camera* eye = lb::Camera::main(engine());
  if (her && face && face->isActive && eye)
    herDistance = lb::Vector3::Distance(her->transform().position(), eye->transform().position());
  // The faster of the two wins; they do not add up, so a wounded player near the stalker is not
  // sped up twice.
  speed = std::max(byHealth, SpeedForDistance(herDistance));
  lb::Animation* anim = ClipPlayer(m_animation);
  if (anim && anim->GetClip(heartAnimation)) anim->GetState(heartAnimation)->speed = speed;
  Beat(time().deltaTime());
}

// One heart sound per beat while it races; the first beat comes as soon as it starts racing.
void HeartBeat::Beat(float dt) {
  if (speed <= beatSpeed + 1e-3f || heartSound.empty()) {
    // Starts the timer full, so at a speed of 1 or more the first racing frame already passes the
    // interval test.
    sinceBeat_ = beatLength_;  // ready to beat the moment it quickens
    return;
  }
  sinceBeat_ += dt;
  // A clip of 1 s at speed 2 beats every 0.5 s.
  if (sinceBeat_ < beatLength_ / speed) return;
  // Reset before the source and clip are checked, so a missing sound is looked up once per beat
  // and not on every frame.
  sinceBeat_ = 0.0f;
  auto* source = gameObject().GetComponent<lb::AudioSource>();
  lb::AudioClipPtr clip = world_sounds::Find(engine(), heartSound);
  if (!source || !clip) return;
  // Keeps the divisor below positive even when nearSpeed is not above beatSpeed.
  const float top = std::max(nearSpeed, beatSpeed + 0.01f);
  // Between speeds 1 and 2, a speed of 1.5 plays at half of beatVolume, while 1.1 is raised from
  // 0.1 to 0.25 so that a slight quickening is still heard.
  const float loudness = std::clamp((speed - beatSpeed) / (top - beatSpeed), 0.25f, 1.0f);
  source->PlayOneShot(clip, beatVolume * loudness);
  ++beatsHeard;
}

// "audible" repeats the test at the top of Beat, so the two must change together. A herDistance of
// -1 stands for no active stalker.
lb::Json HeartBeat::Report() const {
  return lb::Json{{"speed", speed},
                  {"health", health_},
                  {"herDistance", herDistance},
                  {"audible", speed > beatSpeed + 1e-3f && !heartSound.empty()},
                  {"beatsHeard", beatsHeard}};
}
