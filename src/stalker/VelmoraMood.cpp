/*
 * Keeps her anger, cooldowns and steal mode, and answers from them whether she may shove, steal a
 * key or cut the power. Awake installs it as the controller's mood and OnDestroy hands the default
 * back. Each physics step, Tick drains timers, turns two doors heard close together into an
 * outburst and picks her attack state. Some questions also write: a granted shove starts the
 * shared cooldown, and asking about the power room drains that cooldown.
 */
#include "stalker/VelmoraMood.h"

#include <cstdio>
#include <string>
#include <vector>

#include "building/AIRoom.h"
#include "interfaces/DirectorFace.h"
#include "interfaces/PlayerFace.h"
#include "interfaces/StalkerMessages.h"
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
  // Tests the value after the subtraction, so 0.01 less a step of 0.02 ends at 0 and not at -0.01.
  // The shove checks compare with exactly 0 and rely on this.
  if (value <= 0.0f) value = 0.0f;
}

// Climbs the parents, so a collider on a limb or held child counts as part of the root, as does
// one on the root itself.
bool IsPartOf(const lb::Collider& c, const lb::GameObject& root) {
  for (const lb::Transform* t = &c.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &root) return true;
  }
  return false;
}

}  // namespace

void VelmoraMood::Reflect(lb::ComponentTypeBuilder<VelmoraMood>& b) {
  b.Field("pushBackPlayerCooldown", &VelmoraMood::pushBackPlayerCooldown);
  b.Field("HarrassPlayerCooldown", &VelmoraMood::HarrassPlayerCooldown);
  b.Field("HarrassPlayerSecondCooldown", &VelmoraMood::HarrassPlayerSecondCooldown);
  b.Field("AmbushPlayerCooldown", &VelmoraMood::AmbushPlayerCooldown);
  b.Field("PowerShutDownCoolDown", &VelmoraMood::PowerShutDownCoolDown);
  b.Field("isAmbushing", &VelmoraMood::isAmbushing);
  b.Message(stalker_msg::TriggerDoorOpenCloseEvent, &VelmoraMood::TriggerDoorOpenCloseEvent);
}

void VelmoraMood::Awake() {
  if (!ai) ai = gameObject().GetComponent<VelmoraAI>();
  if (!controller) controller = gameObject().GetComponent<VelmoraController>();
  if (controller) controller->mood = this;
  // Room for the overlap results, so a wall test with up to 16 hits need not grow the list.
  hits_.reserve(16);
}

void VelmoraMood::Start() { power_ = engine().FindObjectOfType<Electricity>(); }

void VelmoraMood::OnDestroy() {
  // Restores the default only while this mood is still the installed one; a mood that replaced it
  // stays in place.
  if (controller && controller->mood == this) controller->mood = &VelmoraMoodHooks::Defaults();
}

void VelmoraMood::FixedUpdate() { Tick(time().fixedDeltaTime); }

void VelmoraMood::Tick(float dt) {
  CountDown(pushBackPlayerCooldown, dt);
  CountDown(HarrassPlayerCooldown, dt);
  CountDown(HarrassPlayerSecondCooldown, dt);
  CountDown(AmbushPlayerCooldown, dt);
  if (const PlayerFace* p = Player(); p && p->velMagnitude > kRunningSpeed) {
    // Running time adds up over separate sprints, since slowing down does not reset it. Steal mode
    // also needs four opened doors, so the timer may pass its limit long before the mode starts.
    playerRunTimer += dt;
    if (playerRunTimer > kStealModeRunSeconds && KeyDoorsUnlockedAtLeast(kKeysForStealMode) && !activateStealMode) {
      activateStealMode = true;
      lb::Log::Info("Velmora: steal mode on for good");
    }
  }
  CountDown(tempAnger, dt);
  if (lastTimeDoorOpenOrClosed > 0.0f) {
    CountDown(lastTimeDoorOpenOrClosed, dt);
    // Runs before the next step can close the window. The flag is cleared first, so several doors
    // within one step give one outburst, and that one is lost if a line is playing.
    if (doorTriggered) {
      doorTriggered = false;
      IncreaseAnger();
    }
  }
  if (controller) {
    // With no key door opened and tempAnger spent, anger 2 still gives Slice and anger 3 gives
    // Stabbing. An ambush forces Slice whatever her anger.
    const bool calm = !KeyDoorsUnlockedAtLeast(1) && angerLevel <= 2 && tempAnger <= 0.0f;
    controller->currentAttackState = calm || isAmbushing ? AttackState::Slice : AttackState::Stabbing;
  }
}

// Null without an AI or a player; callers check before use.
PlayerFace* VelmoraMood::Player() const { return ai ? ai->player.get() : nullptr; }

bool VelmoraMood::PlayerHoldsKey() const {
  const PlayerFace* p = Player();
  return p && p->hasKeyInHand;
}

bool VelmoraMood::KeyDoorsUnlockedAtLeast(int count) const {
  return DirectorFace::instance && DirectorFace::instance->CheckIfNumberOfKeysAreUnlocked(count);
}

bool VelmoraMood::CanPushFromFront() const {
  const PlayerFace* p = Player();
  return activateStealMode && p && p->hasKeyInHand && p->GetHealth() > kPushFromFrontHealth;
}

// Without a wall tester the space counts as clear. Her own and the player's colliders are skipped,
// since they may stand inside the sphere and would block every shove.
bool VelmoraMood::RoomBehindPlayer() const {
  if (!controller || !controller->PushWallTester) return true;
  const lb::Vector3 at = controller->PushWallTester->transform().position();
  engine().Get<lb::PhysicsWorld>().OverlapSphere(at, kFallRoomRadius, hits_, controller->pushTesterMask,
                                                 lb::QueryTriggerInteraction::Ignore);
  const lb::GameObject* player = Player() ? &Player()->gameObject() : nullptr;
  for (lb::Collider* c : hits_) {
    if (IsPartOf(*c, gameObject()) || (player && IsPartOf(*c, *player))) continue;
    lb::Log::Info(c->gameObject().name() + " detected by wall tester");
    return false;
  }
  return true;
}

// Despite the name, the player must be facing her: the angle between his forward and the direction
// to her must be under 45 degrees. The cheap tests come before the physics query, and a yes starts
// the cooldown, so ask only when the shove will follow.
bool VelmoraMood::CanPushFromBehind() {
  const PlayerFace* p = Player();
  if (!p || !ai || !KeyDoorsUnlockedAtLeast(kKeysForPushFromBehind)) return false;
  const lb::Vector3 toHer = transform().position() - p->transform().position();
  if (lb::Vector3::Angle(p->transform().forward(), toHer) >= kPushFrontAngle) return false;
  if (ai->GetPlayerReach() >= kPushBehindRange || pushBackPlayerCooldown != 0.0f || !p->hasKeyInHand) return false;
  if (!RoomBehindPlayer()) return false;
  pushBackPlayerCooldown = kPushBackCooldown;
  return true;
}

// Shares the cooldown with CanPushFromBehind but needs neither opened doors nor a facing player.
// Its reach is longer, 2.5 m against 2, and the player must be in no room.
bool VelmoraMood::CanPushFromBehindWithOutLooking() {
  const PlayerFace* p = Player();
  if (!p || !ai || ai->GetPlayerReach() >= kPushUnseenRange || pushBackPlayerCooldown != 0.0f) return false;
  if (!p->hasKeyInHand || p->currentRoom || !RoomBehindPlayer()) return false;
  pushBackPlayerCooldown = kPushBackCooldown;
  return true;
}

bool VelmoraMood::CanStealKey() const {
  const bool roomsStillLocked = DirectorFace::instance && DirectorFace::instance->CheckIfRoomsHaveKeys();
  // Outside steal mode and with no keyed rooms left, the push count decides: 0, 2 and 4 allow the
  // theft, 1 and 3 do not.
  return activateStealMode || roomsStillLocked || numberOfTimePushedDown % 2 == 0;
}

bool VelmoraMood::CanGoToPowerRoom() const {
  if (!power_ || !power_->isPoweredOn) return false;
  const PlayerFace* p = Player();
  const AIRoom* room = p ? p->currentRoom.get() : nullptr;
  if (!room) return false;
  // Asked every step of her search: the diagnostic is written when the player's room changes.
  const bool newRoom = room != loggedRoom_;
  // Kept when the player is in no room, so stepping out and back into the same room logs nothing
  // new.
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
  // This cooldown is not in Tick; it drains one physics step per ask, and only with the power on
  // and the player in a class room. At a 0.02 s step, 1 s takes about 50 asks, and the ask that
  // spends it still answers no.
  PowerShutDownCoolDown -= time().fixedDeltaTime;
  return false;
}

void VelmoraMood::IncreaseAnger() {
  if (!controller || !controller->voice) return;
  VelmoraVoiceHooks& voice = *controller->voice;
  // A busy voice drops the whole outburst, anger included. Past this point the anger rises whether
  // or not Play speaks the line.
  if (voice.IsLinePlaying()) return;
  voice.Play(VelmoraLine::FullCrazy, false);
  IncreaseAngerNumber();
}

void VelmoraMood::IncreaseAngerNumber() {
  ++angerLevel;
  // Restarts the short temper at its full length; outbursts do not add up their seconds.
  tempAnger = kTempAngerSeconds;
  char line[64];
  std::snprintf(line, sizeof line, "Velmora: anger %d%s", angerLevel, IsEnraged() ? " (enraged)" : "");
  lb::Log::Info(line);
}

void VelmoraMood::TriggerDoorOpenCloseEvent() {
  if (!ai || ai->GetPlayerReach() >= kDoorHearingRange || ai->PlayerCanDetectAI()) return;
  // The window is tested before it is restarted, otherwise a single door would count as two. Each
  // heard door reopens it in full, so a chain of doors can keep angering her.
  if (lastTimeDoorOpenOrClosed > 0.0f) doorTriggered = true;
  lastTimeDoorOpenOrClosed = kDoorWindowSeconds;
}

// A doorWindow above 0 means a door was heard lately and another one now would set off the
// outburst.
lb::Json VelmoraMood::Dump() const {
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
