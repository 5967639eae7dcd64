// VelmoraErrands: her trips across the building. The walk of an errand (MoveToLocation) to the
// storage room to cut the power or to the room she hides a stolen key in, the choice of that room
// (HideTheKey), and her lurking in a dark room until the player comes too close (WaitInsideRoom).
#include <algorithm>
#include <string>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/CustomTag.h"
#include "building/Waypoint.h"
#include "interfaces/DirectorInterface.h"
#include "interfaces/PlayerInterface.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraErrands.h"

void VelmoraErrands::MoveToLocationState(VelmoraController& she) {
  PlayerInterface* player = she.playerChar.get();
  // Seeing the player drops the errand, unless she carries a key or he lies on the floor.
  if (!stolenKey && !(player && player->fellDown) && she.PlayerFoundDetection()) {
    she.slowDownType = SlowDownType::Normal;
    return;
  }
  if (!Arrived(she)) {
    DoorProbe(she);
    return;
  }
  switch (she.slowDownType) {
    case SlowDownType::StealKey: {
      AIRoom* room = she.hideRoom.get();
      if (!room) {
        lb::Log::Error("last room is null");
        she.slowDownType = SlowDownType::Normal;
        she.ChangeState(AIState::Searching, "had nowhere to hide the key");
        return;
      }
      lb::GameObject* key = stolenKey.get();
      const int spots = static_cast<int>(room->keySpawnPoints.size());
      const lb::GameObject* spot =
          spots > 0 ? room->keySpawnPoints[static_cast<size_t>(engine().random().Range(0, spots))].get() : nullptr;
      if (key) {
        if (spot) {
          key->transform().SetPositionAndRotation(spot->transform().position(), spot->transform().rotation());
        } else {
          lb::Log::Error("VelmoraErrands: room " + room->roomName + " has no key spot; the key lies where she stands");
          key->transform().SetPosition(she.transform().position());
        }
        key->SetActive(true);
        ++keysHidden;
      }
      she.slowDownType = SlowDownType::Normal;
      guardKey = key;
      stolenKey = nullptr;
      HideInsideLockerCurrentRoom(she);
      return;
    }
    case SlowDownType::PowerShutDown: {
      AIRoom* storage = StorageRoom();
      AIInteractibleObject* lever = PowerSwitch();
      if (!storage || she.hideRoom.get() != storage || !lever) {
        she.slowDownType = SlowDownType::Normal;
        she.ChangeState(AIState::Searching, "the power errand has no storage room or lever");
        return;
      }
      // A storage room without lockers leaves only the lurk.
      const bool hide = !storage->lockers.empty() && engine().random().Range(0, 2) == 0;
      she.ChangeState(hide ? AIState::HideInsideLocker : AIState::WaitInsideRoom,
                      hide ? "will hide in a storage locker" : "will lurk in the storage room");
      she.slowDownType = SlowDownType::Normal;
      RunPowerShutDown(she, *lever);
      return;
    }
    case SlowDownType::Normal:
      // The errand was dropped on the way (she saw him far off and went where he stood): there
      // is nothing left to do here, so she searches again instead of standing here for good.
      she.ChangeState(AIState::Searching, "her errand is off: searching where he was");
      return;
    case SlowDownType::HideAndSeek:
      return;  // she stays
  }
}

void VelmoraErrands::HideTheKeyState(VelmoraController& she) {
  she.slowDownType = SlowDownType::StealKey;
  const CustomTag* floor = she.playerChar ? she.playerChar->GetFloorTag() : nullptr;
  AIRoom* room = DirectorInterface::instance ? DirectorInterface::instance->GetRoomToHideKey(floor) : nullptr;
  if (!DirectorInterface::instance) lb::Log::Error("VelmoraErrands: no key director to name a room for the key");
  she.hideRoom = room;
  if (!room) {
    lb::Log::Error("last room is null");
    she.slowDownType = SlowDownType::Normal;
    she.ChangeState(AIState::Searching, "had nowhere to hide the key");
    return;
  }
  lb::Log::Info("Room chosen for hiding " + room->roomName +
                " lock status : " + (room->isLockedRoom ? "True" : "False"));
  if (!room->roomPoint) {
    lb::Log::Error("VelmoraErrands: room " + room->roomName + " has no waypoint to carry the key to");
    she.slowDownType = SlowDownType::Normal;
    she.ChangeState(AIState::Searching, "could not reach the room for the key");
    return;
  }
  she.MoveToCertainLocation(room->roomPoint->transform().position());
}

// Her lurks keep the ambush, for a while: an authored wait, longer the angrier she is. A player
// in her room is what the ambush waits for (its rules spring it); the wait itself stays bounded.
void VelmoraErrands::EnterLurk(VelmoraController& /*she*/) { lurkTimer = 0.0f; }

float VelmoraErrands::LurkLimit(const VelmoraController& she) const {
  return std::min(lurkMaxSeconds, lurkSeconds + lurkPerAnger * static_cast<float>(she.mood->AngerLevel()));
}

bool VelmoraErrands::LurkGivenUp(VelmoraController& she) {
  lurkTimer += time().deltaTime();
  if (lurkTimer <= LurkLimit(she)) return false;
  she.StopAgent(false);
  she.ChangeState(AIState::Searching, "gave up lurking: no sign of the player");
  return true;
}

void VelmoraErrands::WaitInsideRoomState(VelmoraController& she) {
  PlayerInterface* player = she.playerChar.get();
  if (!player) return;
  VelmoraAI& ai = *she.aI;
  const bool dark = she.hideRoom && she.hideRoom.get() == StorageRoom();
  const char* why = dark ? "was waiting in the dark storage room" : "was waiting inside the room";
  // The lurk's clock runs from the moment she set off for her spot.
  if (LurkGivenUp(she)) return;
  if (!Arrived(she)) {
    if (ai.GetPlayerDistance() < kLurkSightRange && ai.playerLookingAt()) {
      she.isInteracting = false;
      GoForPlayer(she, AIState::Attacking, why);
    }
    return;
  }
  she.playerAgent->isStopped = true;
  she.RotateTowardsObject(player->transform().position());
  if (!PlayerInRoom(she, FloorRoom(she))) return;
  const AIInteractibleObject* lever = PowerSwitch();
  if (lever &&
      lb::Vector3::Distance(player->transform().position(), lever->transform().position()) < kPowerSwitchLurk) {
    waitToPointTimer += time().deltaTime();
    if (waitToPointTimer > kPointAtPlayerDelay) GoForPlayer(she, AIState::Attacking, why);
    return;
  }
  if (ai.playerLookingAt() && ai.PlayerCanDetectAI()) GoForPlayer(she, AIState::Attacking, why);
}
