/*
 * Plays a heart clip and sets its speed each frame from the number in a text widget. Start and
 * OnEnable play the clip; Update parses the text and applies the result of SpeedFor. If the
 * player, text or clip is missing, the speed is left alone.
 */
#include "player/HeartBeat.h"

#include <charconv>

#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/widgets/Text.h"

namespace {
lb::Animation* ClipPlayer(const lb::Ref<lb::GameObject>& holder) {
  return holder ? holder->GetComponent<lb::Animation>() : nullptr;
}

// Leading whole number of `text` ("87"); false when there is none.
bool ParseHealth(const std::string& text, int& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // Parsing stops at the first non-digit, so "87 HP" gives 87; an empty text or a leading space
  // fails.
  return std::from_chars(begin, end, out).ec == std::errc{};
}
}  // namespace

void HeartBeat::Reflect(lb::ComponentTypeBuilder<HeartBeat>& b) {
  b.Field("heartAnimation", &HeartBeat::heartAnimation);
  b.Field("beatSpeed", &HeartBeat::beatSpeed);
  b.Field("heartBeatSpeeds", &HeartBeat::heartBeatSpeeds);
}

float HeartBeat::SpeedFor(int health) const {
  if (heartBeatSpeeds.empty() || health >= heartBeatSpeeds.front().health) return beatSpeed;
  // With thresholds 75, 50 and 25 and health 40, the entries for 75 and 50 match, and the speed
  // for 50 stays.
  float speed = beatSpeed;
  for (const HeartBeatSpeed& entry : heartBeatSpeeds) {
    if (entry.health >= health) speed = entry.speed;
  }
  return speed;
}

void HeartBeat::PlayHeart() {
  lb::Animation* anim = ClipPlayer(m_animation);
  if (!anim) return;
  if (!anim->GetClip(heartAnimation)) {
    lb::Log::Error("HeartBeat on " + gameObject().name() + ": no clip named '" + heartAnimation + "'");
    return;
  }
  anim->Play(heartAnimation);
}

void HeartBeat::Start() {
  started_ = true;
  if (!ClipPlayer(m_animation)) lb::Log::Error("HeartBeat on " + gameObject().name() + " has no clip player");
  PlayHeart();
}

void HeartBeat::OnEnable() {
  // The first enabling comes before Start, which then plays the clip itself.
  if (started_) PlayHeart();
}

void HeartBeat::Update() {
  lb::Animation* anim = ClipPlayer(m_animation);
  if (!anim || !healthText || !anim->GetClip(heartAnimation)) return;
  int health = 0;
  if (!ParseHealth(healthText->text, health)) return;  // a label being rewritten keeps the last speed
  anim->GetState(heartAnimation)->speed = SpeedFor(health);
}
