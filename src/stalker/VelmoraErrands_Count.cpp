// VelmoraErrands: the counting to ten at the start of the game. She walks to the counting spot of
// her start, turns her back on the building and counts aloud, one line after the other, then
// tells the player not to hide and starts the hunt. The counting ends after 30 s even if the
// lines never finish; a player who walks up to her interrupts it.
#include "building/RandomSpawner.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraErrands.h"

void VelmoraErrands::GoToCountAndSeek(VelmoraController& she) {
  she.hasCountedDown = true;
  if (!she.spawner) she.spawner = engine().FindObjectOfType<RandomSpawner>();
  const lb::GameObject* spot = she.spawner ? she.spawner->ChosenHideAndSeekPos() : nullptr;
  if (!spot) {
    lb::Log::Error("VelmoraErrands: no counting spot; she hunts at once");
    return;
  }
  currentCount = 1;
  countDownSafeFailTimer = 0.0f;
  hideAndSeekOn_ = false;
  if (she.playerAgent) she.playerAgent->isStopped = false;
  she.ChangeState(AIState::CountingTen, "counts to ten while the player hides");
  she.PatrolToDestination(spot->transform().position());
}

void VelmoraErrands::FinishCounting(VelmoraController& she, std::string_view why) {
  she.playerAgent->isStopped = false;
  if (she.anim) she.anim->SetBool("HideAndSeek", false);
  hideAndSeekOn_ = false;
  she.voice->Play(VelmoraLine::DontHide, false);
  she.ChangeState(AIState::Searching, why);
}

void VelmoraErrands::CountingTenState(VelmoraController& she) {
  countDownSafeFailTimer += time().deltaTime();
  if (countDownSafeFailTimer > countMaxSeconds) {
    FinishCounting(she, "stopped counting after 30 s");
    return;
  }
  VelmoraAI& ai = *she.aI;
  if (!she.IgnoresPlayer() && ai.GetPlayerDistance() < kCountSightRange && ai.PlayerCanDetectAI()) {
    if (she.anim) she.anim->SetBool("HideAndSeek", false);
    hideAndSeekOn_ = false;
    if (she.mood->KeyDoorsUnlockedAtLeast(kKeyDoorsForCalm)) {
      if (!she.voice->IsLinePlaying()) she.voice->Play(VelmoraLine::FoundYou, false);
    } else {
      she.DetectPlayerWithCrazy(true);
      return;
    }
  }
  if (!Arrived(she)) return;
  she.playerAgent->isStopped = true;
  if (!hideAndSeekOn_) {
    hideAndSeekOn_ = true;
    if (she.anim) she.anim->SetBool("HideAndSeek", true);
    if (const lb::GameObject* spot = she.spawner ? she.spawner->ChosenHideAndSeekPos() : nullptr)
      she.RotateTowardsObjectForward(spot->transform().forward());
  }
  if (she.voice->IsLinePlaying()) return;
  if (currentCount <= kCountLines) {
    she.voice->PlayCounting(currentCount - 1);
    ++currentCount;
    return;
  }
  FinishCounting(she, "counted to ten");
}
