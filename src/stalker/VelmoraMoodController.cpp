/*
 * Counts timers down on each physics step and answers yes-or-no questions about what she may do
 * next, from those timers, her anger, the player's state and the key director's count. Tick
 * settles the attack state last, after the temporary anger has run down and any door noise has
 * been passed on. Anger takes a round trip: a door event sets a flag, Tick turns it into a request
 * to the voice, and the level rises only through IncreaseAngerNumber. Some questions also change
 * state, so asking has a cost: a granted push starts a shared cooldown, and the power-room
 * question spends its own.
 */
#include "stalker/VelmoraMoodController.h"

#include <cstdio>
#include <string>
#include <vector>

#include "building/AIRoom.h"
#include "interfaces/DirectorInterface.h"
#include "interfaces/PlayerInterface.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"
#include "world/Electricity.h"

namespace {

constexpr float kPushFrontAngle = 45.0f;   // the player has turned to face her: below this
constexpr float kPushBehindRange = 2.0f;   // metres
constexpr float kPushUnseenRange = 2.5f;   // metres
constexpr float kFallRoomRadius = 0.5f;    // the sphere that must be clear behind the player
constexpr int kKeysForPushFromBehind = 2;  // locked doors opened before she shoves from behind
constexpr int kKeysForStealMode = 4;

const char* RoomTypeName(RoomType t) {
  switch (t) {
    case RoomType::ClassRoom:
      return "ClassRoom";
    case RoomType::StaffRoom:
      return "StaffRoom";
    case RoomType::SideRoom:
      return "SideRoom";
    case RoomType::UtilityRoom:
      return "UtilityRoom";
  }
  return "?";
}

// A cooldown loses the step while above 0 and is exactly 0 once spent.
void CountDown(float& value, float dt) {
  if (value > 0.0f) value -= dt;
  if (value <= 0.0f) value = 0.0f;
}

// Climbs from the collider's own object to the top of its hierarchy, so a collider on a hand or
// other child counts as part of the root.
bool IsPartOf(const lb::Collider& c, const lb::GameObject& root) {
  for (const lb::Transform* t = &c.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &root) return true;
  }
  return false;
}

}  // namespace

void VelmoraMoodController::Reflect(lb::ComponentTypeBuilder<VelmoraMoodController>& b) {
  b.Field("pushBackPlayerCooldown", &VelmoraMoodController::pushBackPlayerCooldown);
  b.Field("HarrassPlayerCooldown", &VelmoraMoodController::HarrassPlayerCooldown);
  b.Field("HarrassPlayerSecondCooldown", &VelmoraMoodController::HarrassPlayerSecondCooldown);
  b.Field("AmbushPlayerCooldown", &VelmoraMoodController::AmbushPlayerCooldown);
  b.Field("PowerShutDownCoolDown", &VelmoraMoodController::PowerShutDownCoolDown);
  b.Field("isAmbushing", &VelmoraMoodController::isAmbushing);
  b.Message(stalker_msg::TriggerDoorOpenCloseEvent, &VelmoraMoodController::TriggerDoorOpenCloseEvent);
}

void VelmoraMoodController::Awake() {
  // References that are already set are kept; only empty ones are looked up on this object.
  if (!ai) ai = gameObject().GetComponent<VelmoraAI>();
  if (!controller) controller = gameObject().GetComponent<VelmoraController>();
  if (controller) controller->mood = this;
  hits_.reserve(16);
}

void VelmoraMoodController::Start() { power_ = engine().FindObjectOfType<Electricity>(); }

void VelmoraMoodController::OnDestroy() {
  // Hands back the defaults only if this object is still the installed one, so a replacement is
  // left alone and the controller keeps no pointer to a destroyed component.
  if (controller && controller->mood == this) controller->mood = &VelmoraMoodHooks::Defaults();
}

void VelmoraMoodController::FixedUpdate() { Tick(time().fixedDeltaTime); }

void VelmoraMoodController::Tick(float dt) {
  CountDown(pushBackPlayerCooldown, dt);
  CountDown(HarrassPlayerCooldown, dt);
  CountDown(HarrassPlayerSecondCooldown, dt);
  CountDown(AmbushPlayerCooldown, dt);
  // Running time adds up over separate runs and is not reset here. The test sits inside the
  // running branch, so if the 150 seconds are reached before the fourth door, the mode starts on
  // the first running step after that door.
  if (const PlayerInterface* p = Player(); p && p->velMagnitude > kRunningSpeed) {
    playerRunTimer += dt;
    if (playerRunTimer > kStealModeRunSeconds && KeyDoorsUnlockedAtLeast(kKeysForStealMode) && !activateStealMode) {
      activateStealMode = true;
      lb::Log::Info("Velmora: steal mode on for good");
    }
  }
  CountDown(tempAnger, dt);
  if (lastTimeDoorOpenOrClosed > 0.0f) {
    CountDown(lastTimeDoorOpenOrClosed, dt);
    // The flag is cleared before the request, so several doors heard between two steps ask for one
    // outburst.
    if (doorTriggered) {
      doorTriggered = false;
      IncreaseAnger();
    }
  }
  if (controller) {
    // Any one of an unlocked door, anger 3 or running temporary anger ends the calm. With no doors
    // unlocked, a first outburst makes her stab for 20 seconds by default, then she slices again.
    const bool calm = !KeyDoorsUnlockedAtLeast(1) && angerLevel <= 2 && tempAnger <= 0.0f;
    controller->currentAttackState = calm || isAmbushing ? AttackState::Slice : AttackState::Stabbing;
  }
}

PlayerInterface* VelmoraMoodController::Player() const { return ai ? ai->player.get() : nullptr; }

bool VelmoraMoodController::PlayerHoldsKey() const {
  const PlayerInterface* p = Player();
  return p && p->hasKeyInHand;
}

bool VelmoraMoodController::KeyDoorsUnlockedAtLeast(int count) const {
  // Without a director the answer is false for every count, which the rest of the class reads as
  // no progress.
  return DirectorInterface::instance && DirectorInterface::instance->CheckIfNumberOfKeysAreUnlocked(count);
}

bool VelmoraMoodController::CanPushFromFront() const {
  const PlayerInterface* p = Player();
  return activateStealMode && p && p->hasKeyInHand && p->GetHealth() > kPushFromFrontHealth;
}

bool VelmoraMoodController::RoomBehindPlayer() const {
  // With no probe object the space counts as free.
  if (!controller || !controller->PushWallTester) return true;
  const lb::Vector3 at = controller->PushWallTester->transform().position();
  engine().Get<lb::PhysicsWorld>().OverlapSphere(at, kFallRoomRadius, hits_, controller->pushTesterMask,
                                                 lb::QueryTriggerInteraction::Ignore);
  const lb::GameObject* player = Player() ? &Player()->gameObject() : nullptr;
  for (lb::Collider* c : hits_) {
    // Her own body and the player's may overlap the sphere; any other collider found there blocks
    // the push.
    if (IsPartOf(*c, gameObject()) || (player && IsPartOf(*c, *player))) continue;
    lb::Log::Info(c->gameObject().name() + " detected by wall tester");
    return false;
  }
  return true;
}

bool VelmoraMoodController::CanPushFromBehind() {
  const PlayerInterface* p = Player();
  if (!p || !ai || !KeyDoorsUnlockedAtLeast(kKeysForPushFromBehind)) return false;
  const lb::Vector3 toHer = transform().position() - p->transform().position();
  // The angle lies between the player's forward and the direction from him to her: 30 degrees
  // passes, 45 does not.
  if (lb::Vector3::Angle(p->transform().forward(), toHer) >= kPushFrontAngle) return false;
  if (ai->GetPlayerReach() >= kPushBehindRange || pushBackPlayerCooldown != 0.0f || !p->hasKeyInHand) return false;
  // The physics query comes after the cheaper tests, and a blocked fall leaves the cooldown
  // untouched, so she can ask again on the next step.
  if (!RoomBehindPlayer()) return false;
  pushBackPlayerCooldown = kPushBackCooldown;
  return true;
}

bool VelmoraMoodController::CanPushFromBehindWithOutLooking() {
  const PlayerInterface* p = Player();
  // Needs neither unlocked doors nor a facing angle, but shares the cooldown with the other push:
  // a yes from either silences both for 20 seconds.
  if (!p || !ai || ai->GetPlayerReach() >= kPushUnseenRange || pushBackPlayerCooldown != 0.0f) return false;
  if (!p->hasKeyInHand || p->currentRoom || !RoomBehindPlayer()) return false;
  pushBackPlayerCooldown = kPushBackCooldown;
  return true;
}

bool VelmoraMoodController::CanStealKey() const {
  const bool roomsStillLocked = DirectorInterface::instance && DirectorInterface::instance->CheckIfRoomsHaveKeys();
  // Outside steal mode and with no rooms reported, every second push allows the theft: a count of
  // 1 gives no, 2 gives yes.
  return activateStealMode || roomsStillLocked || numberOfTimePushedDown % 2 == 0;
}

bool VelmoraMoodController::CanGoToPowerRoom() const {
  if (!power_ || !power_->isPoweredOn) return false;
  const PlayerInterface* p = Player();
  const AIRoom* room = p ? p->currentRoom.get() : nullptr;
  if (!room) return false;
  // Asked every step of her search: the diagnostic is written when the player's room changes.
  const bool newRoom = room != loggedRoom_;
  // The pointer is only compared, never followed. Being in no room returns earlier, so stepping
  // out and back into the same room logs nothing new.
  loggedRoom_ = room;
  if (room->roomType != RoomType::ClassRoom) {
    if (newRoom) {
      char line[64];
      std::snprintf(line, sizeof line, "player in room %s", RoomTypeName(room->roomType));
      lb::Log::Info(line);
    }
    return false;
  }
  if (newRoom) lb::Log::Info("player already in class room");
  if (PowerShutDownCoolDown <= 0.0f) return true;
  // One fixed step is spent per question, so two questions in a step would drain it twice as fast.
  // The question that uses up the last of it still answers no; the next one answers yes, and keeps
  // doing so until the cooldown is set again.
  PowerShutDownCoolDown -= time().fixedDeltaTime;
  return false;
}

// Her outburst at her anger now, not over another line; her voice raises the anger once it speaks it.
void VelmoraMoodController::IncreaseAnger() {
  if (!controller || !controller->voice) return;
  controller->voice->PlayAngryVoice(angerLevel, false);
}

void VelmoraMoodController::IncreaseAngerNumber() {
  ++angerLevel;
  // Restarts the temporary anger instead of adding to it, so quick outbursts do not stack their
  // time.
  tempAnger = tempAngerSeconds;
  char line[64];
  std::snprintf(line, sizeof line, "Velmora: anger %d%s", angerLevel, IsEnraged() ? " (enraged)" : "");
  lb::Log::Info(line);
}

void VelmoraMoodController::TriggerDoorOpenCloseEvent() {
  if (!ai || ai->GetPlayerReach() >= kDoorHearingRange || ai->PlayerCanDetectAI()) return;
  // The first door only opens the window. A second one 2 seconds later finds it open, raises the
  // flag and starts a fresh 3 seconds.
  if (lastTimeDoorOpenOrClosed > 0.0f) doorTriggered = true;
  lastTimeDoorOpenOrClosed = kDoorWindowSeconds;
}

lb::Json VelmoraMoodController::Dump() const {
  return {{"anger", angerLevel},
          {"enraged", IsEnraged()},
          {"tempAnger", tempAnger},
          {"stealMode", activateStealMode},
          {"pushedDown", numberOfTimePushedDown},
          {"playerRunTimer", playerRunTimer},
          {"cooldowns",
           {{"pushBack", pushBackPlayerCooldown},
            {"harrass", HarrassPlayerCooldown},
            {"harrassSecond", HarrassPlayerSecondCooldown},
            {"ambush", AmbushPlayerCooldown},
            {"powerShutDown", PowerShutDownCoolDown},
            {"doorWindow", lastTimeDoorOpenOrClosed}}}};
}
