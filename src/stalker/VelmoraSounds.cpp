/*
 * Turns the height of her shoes and the changes of her state into sounds. Each Update passes both
 * feet through StepFoot, which keeps one lifted flag per foot, then compares her state with the
 * one seen last time to catch the start of a stalk. Gasps and laughs are handed to
 * VelmoraFacialControl, while steps and the door slam play on `source`. The door kick comes in two
 * halves: PlayAngryDoorSound schedules a message and AngryDoorNow acts on it.
 */
#include "stalker/VelmoraSounds.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraFacialControl.h"

namespace {
constexpr int kStepChoices = 5;  // steps are drawn from the first five clips
constexpr float kAngryDoorDelay = 1.0f;
}  // namespace

void VelmoraSounds::Reflect(lb::ComponentTypeBuilder<VelmoraSounds>& b) {
  b.Field("stepSounds", &VelmoraSounds::stepSounds);
  b.Field("angryDoor", &VelmoraSounds::angryDoor);
  b.Field("footUpHeight", &VelmoraSounds::footUpHeight);
  b.Field("timeBeforeLaughs", &VelmoraSounds::timeBeforeLaughs);
  b.Message(velmora_sounds_msg::AngryDoorNow, &VelmoraSounds::AngryDoorNow);
}

void VelmoraSounds::Awake() {
  // References set beforehand are kept. AttachVelmoraVoice fills in facialController but not
  // controller, so this lookup supplies it.
  if (!controller) controller = gameObject().GetComponent<VelmoraController>();
  if (!facialController) facialController = gameObject().GetComponent<VelmoraFacialControl>();
}

// With footUpHeight at 0.1, a shoe at 0.15 sets `up`; at 0.08 the next call clears it and plays
// one step, and further calls at 0.08 return early.
void VelmoraSounds::StepFoot(lb::GameObject* foot, bool& up) {
  if (!foot) return;
  const float height = foot->transform().position().y - transform().position().y;
  if (height > footUpHeight) {
    up = true;
    return;
  }
  if (!up) return;
  up = false;
  lb::AudioSource* s = source.get();
  const int choices = std::min(kStepChoices, static_cast<int>(stepSounds.size()));
  if (!s || choices <= 0) return;
  const std::string& name = stepSounds[static_cast<std::size_t>(engine().random().Range(0, choices))];
  const lb::AudioLibrary& library = engine().Get<lb::AudioLibrary>();
  if (library.Has(name)) s->PlayOneShot(library.Get(name));
  // Counts landings that reach the draw, even when the library lacks the chosen clip.
  ++steps_;
}

void VelmoraSounds::Update() {
  VelmoraController* she = controller.get();
  if (!she) return;
  if (she->playerKnows && !she->PathCompleted()) {
    StepFoot(footR.get(), footRUp);
    StepFoot(footL.get(), footLUp);
  }
  const AIState state = she->state();
  // The countdown stops at zero and is frozen while she is Hiding.
  if (state != AIState::Hiding) timeBeforeLaughs = std::max(0.0f, timeBeforeLaughs - time().deltaTime());
  const bool stalking = state == AIState::Stalking;
  if (stalking && !lastSurprise && she->playerKnows) {
    if (VelmoraFacialControl* face = facialController.get()) face->PlayRandomSurprise();
  }
  // Updated whether or not she gasped, so a player who learns of her midway through a stalk causes
  // no late gasp.
  lastSurprise = stalking;
}

void VelmoraSounds::PlayAngryDoorSound() { Invoke(velmora_sounds_msg::AngryDoorNow, kAngryDoorDelay); }

void VelmoraSounds::AngryDoorNow() {
  VelmoraController* she = controller.get();
  if (she && she->anim) she->anim->SetTrigger("AngryDoor");
  const lb::AudioLibrary& library = engine().Get<lb::AudioLibrary>();
  if (lb::AudioSource* s = source.get(); s && library.Has(angryDoor)) s->PlayOneShot(library.Get(angryDoor));
}

void VelmoraSounds::PlayRandomLaugh() {
  timeBeforeLaughs = 2.0f;
  if (VelmoraFacialControl* face = facialController.get()) face->PlayRandomLaugh();
}
