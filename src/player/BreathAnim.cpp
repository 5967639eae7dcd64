/*
 * Plays one of two clips on the arms, chosen each frame by whether the aim button is held. Start
 * finds the animation player and reports what is missing; Update then does nothing for a missing
 * player or clip.
 */
#include "player/BreathAnim.h"

#include "bindings/BindingNames.h"
#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

void BreathAnim::Reflect(lb::ComponentTypeBuilder<BreathAnim>& b) {
  b.Field("breathAnim", &BreathAnim::breathAnim);
  b.Field("idleAnim", &BreathAnim::idleAnim);
}

void BreathAnim::Start() {
  if (!anim) anim = gameObject().GetComponent<lb::Animation>();
  if (!anim) {
    lb::Log::Error("BreathAnim on " + gameObject().name() + " has no clip player");
    return;
  }
  // A missing clip is only logged, so the other one still plays when its turn comes.
  for (const std::string* name : {&breathAnim, &idleAnim}) {
    if (!anim->GetClip(*name))
      lb::Log::Error("BreathAnim on " + gameObject().name() + ": no clip named '" + *name + "'");
  }
}

void BreathAnim::Update() {
  if (!anim) return;
  const bool aiming = engine().Get<lb::Input>().GetButton(input_button::Aim);
  const std::string& clip = aiming ? idleAnim : breathAnim;
  if (!anim->GetClip(clip)) return;  // reported once at start-up
  if (aiming) {
    anim->CrossFade(clip);
  } else {
    anim->Play(clip);
  }
}
