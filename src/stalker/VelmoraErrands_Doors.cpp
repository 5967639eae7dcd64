// VelmoraErrands: the doors on her way, the light switches she turns off and the power lever she
// pulls down. Each use: her arms play "Interact" (or "PushAngry"), the object is worked once, and
// the common countdown brings her back to the state the use started from.
#include <string>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/DynamicTypes.h"
#include "building/Waypoint.h"
#include "interfaces/PlayerInterface.h"
#include "interfaces/WorldMessages.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraErrands.h"
#include "world/LightSwitch.h"

namespace {
bool IsLocked(const AIInteractibleObject& door) {
  return door.dynamicObj && door.dynamicObj->useType != Type_Use::Normal;
}
}  // namespace

void VelmoraErrands::InteractingWithDoorState(VelmoraController& she) {
  AIInteractibleObject* door = she.playerInteractedDoor.get();
  if (!door) {
    EndUse(she, "the door is gone");
    return;
  }
  const bool upset = she.mood->IsUpset();
  VelmoraAI& ai = *she.aI;
  // 1. Every step, on her way and at her spot, she turns her back on the spot's facing (towards
  // the doorway), so she reaches it already turned.
  const int spotIndex = door->lastPointInteracted;
  if (spotIndex >= 0 && spotIndex < static_cast<int>(door->pointsOfInteraction.size())) {
    if (const lb::GameObject* spot = door->pointsOfInteraction[static_cast<size_t>(spotIndex)].get()) {
      const lb::Transform* frame = spot->transform().parent();
      she.RotateTowardsObjectForward(frame ? frame->forward() : spot->transform().forward());
    }
  }
  // 2. At the door of a room she has not searched, calm and unseen, she asks once whether the
  // player is in there.
  const bool askable = !upset && returnState != AIState::MoveToLocation && !she.playerKnows && door->room &&
                       !door->room->isVisitedRoom && spotIndex == 0 && !she.inChase &&
                       she.dialogueThen() != AIState::InteractingWithDoor;
  if (askable && !she.isInteracting) {
    she.StopAgent(true);
    she.StartDialogue(AIState::InteractingWithDoor, "asks at the door of " + door->room->roomName);
    she.voice->Play(VelmoraLine::AreYouInTheRoom, false);
    return;
  }
  // 3. The use itself, once.
  if (!she.isInteracting) {
    she.isInteracting = true;
    if (she.anim) she.anim->SetTrigger(upset ? "PushAngry" : "Interact");
    if (!upset && returnState != AIState::MoveToLocation) she.voice->Play(VelmoraLine::There, false);
    Work(*door, upset);
    ++doorsWorked;
    she.doorOpenCoolDown = upset ? kUpsetDoorUse : kCalmDoorUse;
    return;
  }
  // 4. Done: back to what she was doing, unless the door would not open.
  if (!UseCountdownOver(she, time().deltaTime())) return;
  if (IsLocked(*door)) {
    she.ClearDialogueThen();
    she.isInteracting = false;
    AIRoom* room = door->room.get();
    if (room) {
      room->isLockedRoom = true;
      // A note of what she learnt, not a fault: a locked room is part of the game.
      lb::Log::Info(room->roomName + " was locked");
    }
    she.ResumeState(returnState, room ? "found " + room->roomName + " locked" : std::string("found a door locked"));
    she.prevWaypoint = ai.GetNextPointToSearch();
    if (Waypoint* next = she.prevWaypoint.get()) {
      she.wayPointChosenLocation = next->transform().position();
      if (upset)
        she.RunToDestination(she.wayPointChosenLocation);
      else
        she.PatrolToDestination(she.wayPointChosenLocation);
    }
    return;
  }
  EndUse(she, "went on after the door");
}

bool VelmoraErrands::AtTheControl(VelmoraController& she) {
  if (!she.isInteracting && !Arrived(she)) {
    // A door between her and the switch or lever: she gives it up and comes for the player.
    if (she.aI->DetectDoor()) GoForPlayer(she, AIState::FoundYou, "came through a door for the player");
    return false;
  }
  she.lockerToCheck = nullptr;
  return true;
}

void VelmoraErrands::InteractingWithSwitchState(VelmoraController& she) {
  AIInteractibleObject* marker = she.playerInteractedDoor.get();
  if (!marker) {
    EndUse(she, "the switch is gone");
    return;
  }
  if (!AtTheControl(she)) return;
  if (!she.isInteracting) {
    she.isInteracting = true;
    if (she.anim) she.anim->SetTrigger("Interact");
    if (LightSwitch* lightSwitch = lb::Ref<LightSwitch>(marker->lightSwitch).get()) {
      lightSwitch->UseObject();
      ++switchesTurnedOff;
    } else {
      lb::Log::Error("VelmoraErrands: " + marker->gameObject().name() + " has no light switch");
    }
    she.doorOpenCoolDown = kSwitchUse;
    she.StopAgent(true);
    return;
  }
  if (UseCountdownOver(she, time().deltaTime())) EndUse(she, "turned the lights off");
}

void VelmoraErrands::ShutDownPowerState(VelmoraController& she) {
  AIInteractibleObject* marker = she.playerInteractedDoor.get();
  if (!marker || !marker->powerSwitch) {
    EndUse(she, "the power switch is gone");
    return;
  }
  if (!AtTheControl(she)) return;
  if (!she.isInteracting) {
    she.isInteracting = true;
    if (she.anim) she.anim->SetTrigger("Interact");
    // The lever's own events switch the building's power off once its clip has run.
    marker->powerSwitch->gameObject().SendMessage(world_msg::UseObject, false);
    ++powerCuts;
    she.doorOpenCoolDown = kSwitchUse;
    she.StopAgent(true);
    return;
  }
  if (!UseCountdownOver(she, time().deltaTime())) return;
  const AIState then = returnState;
  if (then == AIState::HideInsideLocker || then == AIState::WaitInsideRoom) {
    she.ClearDialogueThen();
    she.isInteracting = false;
    she.mood->SetPowerShutDownCoolDown(kPowerCutCoolDown);
    if (then == AIState::HideInsideLocker)
      HideInsideLockerCurrentRoom(she);
    else
      WaitForAmbushInsideRoom(she);
    return;
  }
  EndUse(she, "cut the power");
}
