/*
 * Each errand here follows one path: a check decides whether a door, locker or switch may be used,
 * a Run method records the target and the state to return to, and the agent is sent to a standing
 * spot. The state handlers then work the object, wait out the countdown and hand control back
 * through EndUse. What ties these steps together is shared state: playerInteractedDoor,
 * isInteracting and doorOpenCoolDown on the controller, returnState and the locker goal here.
 * BeginUse therefore has to run before a handler, and EndUse or an equivalent reset after it.
 */
#include "stalker/VelmoraErrands.h"

#include <string>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "building/CustomTag.h"
#include "building/StalkPoint.h"
#include "interfaces/DirectorInterface.h"
#include "interfaces/PlayerInterface.h"
#include "interfaces/WorldMessages.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"
#include "world/LightSwitch.h"

namespace {
constexpr const char* kStorageRoom = "Storage";

lb::Json NameOrNull(const lb::GameObject* go) { return go ? lb::Json(go->name()) : lb::Json(nullptr); }

// A value outside the four cases leaves the switch and is dumped as "?".
const char* ErrandName(SlowDownType t) {
  switch (t) {
    case SlowDownType::Normal:
      return "Normal";
    case SlowDownType::PowerShutDown:
      return "PowerShutDown";
    case SlowDownType::StealKey:
      return "StealKey";
    case SlowDownType::HideAndSeek:
      return "HideAndSeek";
  }
  return "?";
}
}  // namespace

void VelmoraErrands::Reflect(lb::ComponentTypeBuilder<VelmoraErrands>& b) {
  b.Field("waitingOpenDoor", &VelmoraErrands::waitingOpenDoor);
  b.Field("waitForLookingInsideLocker", &VelmoraErrands::waitForLookingInsideLocker);
  b.Field("waitForTheLockerToOpen", &VelmoraErrands::waitForTheLockerToOpen);
  b.Field("waitToPointTimer", &VelmoraErrands::waitToPointTimer);
}

// ---------------------------------------------------------------- lifecycle

void VelmoraErrands::Awake() {
  she_ = gameObject().GetComponent<VelmoraController>();
  // Without a controller she_ stays null, which is why the checks, OnDestroy and Report test it
  // first.
  if (!she_) {
    lb::Log::Error("VelmoraErrands needs a VelmoraController on " + gameObject().name());
    return;
  }
  she_->errands = this;
  she_->errandStates = this;
}

void VelmoraErrands::OnDestroy() {
  // The hooks are handed back only if they are still this object's, so a replacement installed
  // later is kept. The defaults take its place rather than null, so errands never points at a
  // destroyed component.
  if (she_ && she_->errands == this) she_->errands = &VelmoraErrandHooks::Defaults();
  if (she_ && she_->errandStates.get() == this) she_->errandStates = nullptr;
}

AIRoom* VelmoraErrands::StorageRoom() const {
  if (DirectorInterface::instance && DirectorInterface::instance->storageRoom)
    return DirectorInterface::instance->storageRoom.get();
  return AIRoomManager::instance ? AIRoomManager::instance->FindRoom(kStorageRoom) : nullptr;
}

AIInteractibleObject* VelmoraErrands::PowerSwitch() const {
  if (DirectorInterface::instance && DirectorInterface::instance->powerSwitch)
    return DirectorInterface::instance->powerSwitch.get();
  // The flag is set before the scan, so a building without a lever is scanned and logged once and
  // later calls just return null. The director is still asked on every call and wins over the
  // cached result.
  if (!searchedPowerSwitch_) {
    // Once: the power switch is the marker that carries the lever; the storage room's comes first.
    searchedPowerSwitch_ = true;
    const AIRoom* storage = StorageRoom();
    for (AIInteractibleObject* o : engine().FindObjectsOfType<AIInteractibleObject>()) {
      if (!o->powerSwitch) continue;
      // The first lever found is a fallback, and one in the storage room replaces it. With levers
      // in Hall, Storage and Gym, in that order, Hall is taken first, Storage replaces it and Gym
      // is passed over.
      if (!foundPowerSwitch_ || o->room.get() == storage) foundPowerSwitch_ = o;
    }
    if (!foundPowerSwitch_) lb::Log::Error("VelmoraErrands: the building has no power switch");
  }
  return foundPowerSwitch_.get();
}

// ---------------------------------------------------------------- the interaction starts

void VelmoraErrands::BeginUse(VelmoraController& she, AIInteractibleObject& target, AIState next,
                              std::string_view why) {
  // Switches, lockers and the power lever go into this field too, not only doors; the handlers
  // read their target from it.
  she.playerInteractedDoor = &target;
  // Must be read before ChangeState below, or the use would return to itself.
  returnState = she.state();
  she.DisablePendingAnimations();
  she.isLookingAround = false;
  she.ChangeState(next, why);
}

// Asking has a side effect: each call while she is boxed in raises her anger, even when the answer
// is no because the room is locked.
bool VelmoraErrands::IsDoorCanBeInteracted(const AIInteractibleObject& door) const {
  if (!she_ || she_->isAttacking || !she_->aI) return false;
  const bool boxedIn = she_->aI->DetectSolidObjectsAround();
  if (boxedIn) she_->mood->IncreaseAnger();
  const bool knownLocked = door.room && door.room->isLockedRoom;
  if (knownLocked) return false;
  return !door.IsDynamicObjectOpen() || boxedIn;
}

void VelmoraErrands::RunDoorCheckUp(VelmoraController& she, AIInteractibleObject& door) {
  const bool open = door.IsDynamicObjectOpen();
  std::string why = open ? "closes the door" : "opens the door";
  if (door.room) why += " of " + door.room->roomName;
  BeginUse(she, door, AIState::InteractingWithDoor, why);
  // Stuck at an open door, she works it from where she stands instead of walking to one of its
  // points.
  const lb::Vector3 spot =
      she.gotStuck && open ? she.transform().position() : door.GetNearestDoorPoint(she.transform().position());
  if (she.mood->IsUpset())
    she.RunToDestination(spot);
  else
    she.PatrolToDestination(spot);
}

bool VelmoraErrands::IsLockerCanBeInteracted(const AIInteractibleObject* locker) {
  return locker && !locker->IsDynamicObjectOpen();
}

void VelmoraErrands::RunLockUpCheckUp(VelmoraController& she, AIInteractibleObject& locker) {
  if (locker.pointsOfInteraction.empty() || !locker.pointsOfInteraction[0]) {
    lb::Log::Error("VelmoraErrands: locker " + locker.gameObject().name() + " has no standing spot; not checked");
    return;
  }
  const AIRoom* room = locker.room.get();
  std::string why = "checks the locker the player hid in";
  // Only the logged reason differs here: with the limit at 2, the third recorded hide in the room
  // is the first to give this text.
  if (room && room->numberOfTimeHiddenHere > kHidesBeforeOpening) why = "checks the locker, hidden there too often";
  BeginUse(she, locker, AIState::LockerCheckUp, why);
  // Kept apart from playerInteractedDoor because a door worked on the way overwrites that field;
  // EndUse restores the locker and its spot from these two.
  lockerTarget_ = &locker;
  lockerGoal_ = locker.pointsOfInteraction[0]->transform().position();
  she.PatrolToDestination(lockerGoal_);
}

bool VelmoraErrands::IsSwitchCanBeInteracted(const AIRoom* room) {
  if (!she_ || !room || !room->lightSwitch || room->roomType != RoomType::ClassRoom) return false;
  const AIInteractibleObject& marker = *room->lightSwitch;
  const lb::Vector3 at = marker.transform().position();
  if (she_->aI && she_->aI->playerLookingAtPoint(at)) return false;
  // The draw comes before the lit and distance tests, so it is spent even if those then fail.
  // Draws of 0 to 24 pass and 25 to 99 do not.
  if (engine().random().Range(0, 100) >= kSwitchChancePercent) return false;
  const LightSwitch* lightSwitch = lb::Ref<LightSwitch>(marker.lightSwitch).get();
  return lightSwitch && lightSwitch->isOn && lb::Vector3::Distance(she_->transform().position(), at) <= kSwitchRange;
}

void VelmoraErrands::RunSwitchOffLights(VelmoraController& she, AIInteractibleObject& lightSwitch) {
  if (lightSwitch.pointsOfInteraction.empty() || !lightSwitch.pointsOfInteraction[0]) {
    lb::Log::Error("VelmoraErrands: switch " + lightSwitch.gameObject().name() + " has no standing spot");
    return;
  }
  std::string why = "turns off the lights";
  if (lightSwitch.room) why += " of " + lightSwitch.room->roomName;
  BeginUse(she, lightSwitch, AIState::InteractingWithSwitch, why);
  she.RunToDestination(lightSwitch.pointsOfInteraction[0]->transform().position());
}

void VelmoraErrands::RunPowerShutDown(VelmoraController& she, AIInteractibleObject& powerSwitch) {
  if (powerSwitch.pointsOfInteraction.empty() || !powerSwitch.pointsOfInteraction[0] || !powerSwitch.powerSwitch) {
    lb::Log::Error("VelmoraErrands: power switch " + powerSwitch.gameObject().name() +
                   " has no lever or standing spot; the power stays on");
    // Unlike the locker and switch starts, which simply return, a failure here also moves her on
    // to Searching.
    she.ChangeState(AIState::Searching, "could not reach the power switch");
    return;
  }
  // The state kept here decides what follows the cut: ShutDownPowerState sends her to a locker or
  // a lurking spot if she came from HideInsideLocker or WaitInsideRoom, and resumes the old state
  // otherwise.
  BeginUse(she, powerSwitch, AIState::ShutDownPower, "goes to cut the power");
  she.RunToDestination(powerSwitch.pointsOfInteraction[0]->transform().position());
}

// Needs hideRoom set beforehand; without it nothing changes, not even her state. It bypasses
// BeginUse, so returnState keeps its value.
void VelmoraErrands::HideInsideLockerCurrentRoom(VelmoraController& she) {
  AIRoom* room = she.hideRoom.get();
  if (!room) return;
  AIInteractibleObject* locker = nullptr;
  const int n = static_cast<int>(room->lockers.size());
  // The upper bound is exclusive, as the indexing requires: three lockers give 0, 1 or 2. The
  // drawn slot may still hold an empty reference, which the next test treats like a room without
  // lockers.
  if (n > 0) locker = room->lockers[static_cast<size_t>(engine().random().Range(0, n))].get();
  if (!locker) {
    lb::Log::Error("VelmoraErrands: room " + room->roomName + " has no locker to hide in; she lurks instead");
    WaitForAmbushInsideRoom(she);
    return;
  }
  currentLockerForHide = locker;
  if (locker->IsDynamicObjectOpen()) Work(*locker, false);
  waitForTheLockerToOpen = 0.0f;
  she.ChangeState(AIState::HideInsideLocker, "hides in a locker of " + room->roomName);
  // The marker's parent, when it has one, gives the place to stand; otherwise the marker's own
  // position serves.
  const lb::Transform* cabinet = locker->transform().parent();
  she.RunToDestination(cabinet ? cabinet->position() : locker->transform().position());
}

void VelmoraErrands::WaitForAmbushInsideRoom(VelmoraController& she) {
  AIRoom* room = she.hideRoom.get();
  const bool dark = room && room == StorageRoom();
  // The state changes before the room is checked, so she waits even without a room or a lurking
  // spot, just with no new destination.
  she.ChangeState(AIState::WaitInsideRoom, dark ? "waits in the dark storage room" : "waits inside the room");
  if (!room) return;
  const int n = static_cast<int>(room->pointsForWaitingInside.size());
  if (n == 0) {
    lb::Log::Error("VelmoraErrands: room " + room->roomName + " has no lurking spot; she waits where she stands");
    return;
  }
  if (lb::GameObject* spot = room->pointsForWaitingInside[static_cast<size_t>(engine().random().Range(0, n))].get())
    she.RunToDestination(spot->transform().position());
}

void VelmoraErrands::TakeDroppedKey(VelmoraController& she) {
  lb::GameObject* key = she.playerChar ? she.playerChar->lastDroppedKey.get() : nullptr;
  if (!key) {
    lb::Log::Info("VelmoraErrands: no dropped key to take");
    return;
  }
  stolenKey = key;
  key->SetActive(false);
  // Cleared once stolenKey holds the key, so a second call finds nothing to take.
  she.playerChar->lastDroppedKey = nullptr;
  she.ChangeState(AIState::HideTheKey, "took the key the player dropped");
}

// ---------------------------------------------------------------- shared pieces

bool VelmoraErrands::Arrived(VelmoraController& she) const { return she.PathCompleted(); }

void VelmoraErrands::Work(AIInteractibleObject& target, bool forceful) {
  lb::GameObject* go = nullptr;
  // The node takes precedence when a marker has both.
  if (target.dynamicNode)
    go = &target.dynamicNode->gameObject();
  else if (target.dynamicObj)
    go = &target.dynamicObj->gameObject();
  if (!go) {
    lb::Log::Error("VelmoraErrands: " + target.gameObject().name() + " has nothing to work");
    return;
  }
  if (forceful)
    go->SendMessage(world_msg::VelmoraUseObject, false);
  else
    go->SendMessage(world_msg::UseObject, false);
}

bool VelmoraErrands::UseCountdownOver(VelmoraController& she, float dt) const {
  constexpr int kUpperBody = 1;
  // The countdown stands still while the upper body plays "Interact". After that a calm door's
  // 0.35 s at steps of 0.02 s ends on the 18th step.
  if (she.anim && she.anim->layerCount() > kUpperBody &&
      she.anim->GetCurrentAnimatorStateInfo(kUpperBody).IsName("Interact"))
    return false;
  if (she.doorOpenCoolDown > 0.0f) she.doorOpenCoolDown -= dt;
  return she.doorOpenCoolDown <= 0.0f;
}

void VelmoraErrands::EndUse(VelmoraController& she, std::string_view why) {
  she.ClearDialogueThen();
  // The handlers take this flag to mean the object has already been worked; left set, the next use
  // would skip straight to its countdown.
  she.isInteracting = false;
  she.ResumeState(returnState, why);
  // The use pointed her agent at the door or switch, so a resumed walk needs its destination set
  // again. States not listed get none here.
  switch (she.state()) {
    case AIState::MoveToLocation:
      she.RunToDestination(she.finalMoveLocation);
      break;
    case AIState::Searching:
      she.PatrolToDestination(she.wayPointChosenLocation);
      break;
    case AIState::LockerCheckUp:
    case AIState::AroundLocker:
      // A door on the way to a locker: on to the locker's spot she was heading for.
      she.playerInteractedDoor = lockerTarget_;
      she.PatrolToDestination(lockerGoal_);
      break;
    default:
      break;
  }
}

bool VelmoraErrands::DoorProbe(VelmoraController& she) {
  AIInteractibleObject* door = she.aI->DetectDoor();
  // The usability check runs only once a door is detected, so being boxed in with no door ahead
  // does not raise her anger through this probe.
  if (!door || !IsDoorCanBeInteracted(*door)) return false;
  RunDoorCheckUp(she, *door);
  return true;
}

void VelmoraErrands::GoForPlayer(VelmoraController& she, AIState next, std::string_view why) {
  she.aI->chosenStalkPoint = nullptr;
  she.ChangeState(next, why);
  she.attackTarget = she.PlayerObject();
  // This is the player's position at this moment, not a target that follows him.
  if (she.playerChar) she.PatrolToDestination(she.playerChar->transform().position());
}

AIRoom* VelmoraErrands::FloorRoom(const VelmoraController& she) const {
  return she.lastFloorTag ? she.lastFloorTag->room.get() : nullptr;
}

bool VelmoraErrands::PlayerInRoom(const VelmoraController& she, const AIRoom* room) const {
  // The null test matters: without it a missing room would match a player who is in no room.
  return room && she.playerChar && she.playerChar->currentRoom.get() == room;
}

// ---------------------------------------------------------------- the state table

// ---------------------------------------------------------------- dump

void VelmoraErrands::Report(lb::Json& stalker) const {
  const VelmoraController* she = she_.get();
  if (!she) return;
  stalker["stolenKey"] = NameOrNull(stolenKey.get());
  stalker["guardKey"] = NameOrNull(guardKey.get());
  stalker["hideRoom"] = she->hideRoom ? lb::Json(she->hideRoom->roomName) : lb::Json(nullptr);
  lb::Json target = nullptr;
  // During a special errand the target is the hide room; otherwise it is the object in use,
  // written like "Storage/Lever", or by its bare name if it has no room.
  if (she->slowDownType != SlowDownType::Normal) {
    target = she->hideRoom ? lb::Json(she->hideRoom->roomName) : lb::Json(nullptr);
  } else if (const AIInteractibleObject* used = she->playerInteractedDoor.get()) {
    std::string name = used->gameObject().name();
    if (used->room) name = used->room->roomName + "/" + name;
    target = name;
  }
  // currentCount holds the next number to say, so one is taken off: 0 before the first line, 10
  // once it has reached 11.
  stalker["errand"] = lb::Json{{"type", ErrandName(she->slowDownType)},
                               {"target", target},
                               {"doorsWorked", doorsWorked},
                               {"switchesTurnedOff", switchesTurnedOff},
                               {"lockersOpened", lockersOpened},
                               {"powerCuts", powerCuts},
                               {"keysHidden", keysHidden},
                               {"countLines", currentCount - 1}};
}
