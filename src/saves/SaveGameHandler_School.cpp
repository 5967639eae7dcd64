// SaveGameHandler: what the school draws at start and what no save object carries — the key
// director's draw and where its keys are now, the keypad, the power, and the stalker.
#include <limits>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/SceneNames.h"
#include "building/Waypoint.h"
#include "game/DoorAndKeyManager.h"
#include "game/GameChoice.h"
#include "interfaces/VelmoraLink.h"
#include "inventory/InventoryItem.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/JsonFile.h"
#include "saves/JsonManager.h"
#include "saves/SaveGameHandler.h"
#include "saves/SaveObject.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraMoodController.h"
#include "world/DynamicObject.h"
#include "world/Electricity.h"
#include "world/Keypad.h"
#include "world/LettersPuzzleManager.h"

using Halvarn::JsonManager::JsonManager;

namespace {

constexpr float kEyeHeight = 1.6f;  // metres above the feet, hers and the player's

template <class T>
void Take(const lb::Json& object, const char* key, T& out) {
  std::string error;
  if (object.is_object()) lb::ReadMember(object, key, out, error);
}

// A taken pickup is destroyed, or hidden with its collider off (as the director's report says).
bool KeyTaken(const DoorAndKeyManager::SpawnedKey& key) {
  const lb::Collider* collider = key.pickup ? key.pickup->GetComponent<lb::Collider>() : nullptr;
  return !key.pickup || !key.pickup->activeInHierarchy() || !collider || !collider->enabled();
}

// A save object that is no longer in the game: destroyed, deactivated, or a pickup taken (hidden,
// with no collider left on).
bool Gone(const SaveObject* object) {
  if (!object || !object->gameObject().activeInHierarchy()) return true;
  if (!object->gameObject().GetComponent<InventoryItem>()) return false;
  for (const lb::Collider* c : object->gameObject().GetComponents<lb::Collider>())
    if (c->enabled()) return false;
  return true;
}

VelmoraController* Her() {
  lb::GameObject* she = VelmoraLink::Object();
  return she ? she->GetComponent<VelmoraController>() : nullptr;
}

lb::Json VelmoraData(VelmoraController& she) {
  lb::Json data = lb::Json::object();
  data["position"] = lb::ToJson(she.transform().position());
  data["yaw"] = she.transform().eulerAngles().y;
  data["state"] = static_cast<int>(she.state());
  if (const auto* mood = she.gameObject().GetComponent<VelmoraMoodController>()) {
    data["angerLevel"] = mood->angerLevel;
    data["tempAnger"] = mood->tempAnger;
    data["pushBackPlayerCooldown"] = mood->pushBackPlayerCooldown;
    data["HarrassPlayerCooldown"] = mood->HarrassPlayerCooldown;
    data["HarrassPlayerSecondCooldown"] = mood->HarrassPlayerSecondCooldown;
    data["PowerShutDownCoolDown"] = mood->PowerShutDownCoolDown;
    data["playerRunTimer"] = mood->playerRunTimer;
  }
  return data;
}

}  // namespace

bool SaveGameHandler::AddSchoolState() {
  // The mode and seed the school was built in: a save loads in its own mode (content/SavedGameMode.h).
  const GameChoice& choice = engine().Get<GameChoice>();
  if (!JsonManager::UpdateArray("mode", lb::Json{{"name", difficulty::ModeName(choice.mode)}, {"seed", choice.seed}}))
    return false;
  const DoorAndKeyManager* director = DoorAndKeyManager::instance;
  if (director && director->drawn.valid) {
    lb::Json draw = director->SavedDraw();
    lb::Json now = lb::Json::array();
    for (const auto& key : director->keys) {
      const bool taken = KeyTaken(key);
      now.push_back(lb::Json{{"keyId", key.keyId},
                             {"taken", taken},
                             {"position", lb::ToJson(taken ? key.position : key.pickup->transform().position())}});
    }
    draw["keysNow"] = std::move(now);
    if (!JsonManager::UpdateArray("directorData", std::move(draw))) return false;
  }
  const Keypad* pad = engine().FindObjectOfType<Keypad>(true);
  if (pad && !JsonManager::UpdateArray(
                 "keypadData", lb::Json{{"accessGranted", pad->m_accessGranted}, {"deniedCount", pad->deniedCount}}))
    return false;
  if (const auto* power = gameObject().GetComponent<Electricity>();
      power && !JsonManager::UpdateArray("powerData", lb::Json{{"isPoweredOn", power->isPoweredOn}}))
    return false;
  if (VelmoraController* she = Her(); she && !JsonManager::UpdateArray("velmoraData", VelmoraData(*she))) return false;
  lb::Json removed = lb::Json::array();
  for (size_t i = 0; i < saveableObjects.size(); ++i)
    if (Gone(saveableObjects[i].get())) removed.push_back(saveableNames[i]);
  return JsonManager::UpdateArray("removedObjects", lb::Json{{"names", std::move(removed)}});
}

void SaveGameHandler::RestorePower(const lb::Json& document) {
  auto it = document.find("powerData");
  Electricity* power = gameObject().GetComponent<Electricity>();
  if (it == document.end() || !power) return;
  bool on = false;
  Take(*it, "isPoweredOn", on);
  if (!on || power->isPoweredOn) return;
  // The lever's own entry puts the lever back; this is what pulling it did to the building, less
  // the alarm to her (the save holds where she was and what she was doing).
  power->isPoweredOn = true;
  power->SetIndicator(true);
  power->DefaultSwitchOnLights();
  power->ActivateCameraSystemAndMonitors();
}

void SaveGameHandler::RestoreSchoolState(const lb::Json& document) {
  if (auto removed = document.find("removedObjects"); removed != document.end() && removed->contains("names")) {
    const lb::Json& names = (*removed)["names"];
    for (const auto& object : saveableObjects) {
      if (!object || !names.is_array()) continue;
      for (const lb::Json& name : names)
        if (name.is_string() && name.get_ref<const std::string&>() == object->uniqueName) {
          // A pickup is hidden as taking it hides it; anything else goes.
          if (auto* item = object->gameObject().GetComponent<InventoryItem>())
            item->DisableObject(false);
          else
            engine().Destroy(&object->gameObject());
          break;
        }
    }
  }
  DoorAndKeyManager* director = DoorAndKeyManager::instance;
  auto draw = document.find("directorData");
  if (director && draw != document.end() && draw->contains("keysNow") && (*draw)["keysNow"].is_array()) {
    for (const lb::Json& saved : (*draw)["keysNow"]) {
      int id = -1;
      bool taken = false;
      lb::Vector3 at;
      Take(saved, "keyId", id);
      Take(saved, "taken", taken);
      Take(saved, "position", at);
      for (auto& key : director->keys) {
        if (key.keyId != id || !key.pickup) continue;
        if (taken) {
          engine().Destroy(key.pickup.get());
          key.pickup = nullptr;
        } else {
          key.pickup->transform().SetPosition(at);  // she may have hidden it elsewhere
        }
      }
    }
    // A locked room whose door the save holds unlocked is open again.
    for (const auto& room : director->roomsSelected) {
      if (!room || room->door.empty() || !room->door.front()) continue;
      const auto* door = lb::Ref<DynamicObject>(room->door.front()->dynamicObj).get();
      if (door && !door->isLocked) room->isLockedRoom = false;
    }
  }
  if (auto pad = document.find("keypadData"); pad != document.end()) {
    if (Keypad* keypad = engine().FindObjectOfType<Keypad>(true)) {
      bool granted = false;
      Take(*pad, "accessGranted", granted);
      Take(*pad, "deniedCount", keypad->deniedCount);
      if (granted && !keypad->m_accessGranted) keypad->SetAccessGranted();
    }
  }
}

lb::Routine SaveGameHandler::ResumeStalker(lb::Json data) {
  // One more frame: her start-up may have warped her onto the navmesh after ours.
  co_await lb::NextFrame{};
  VelmoraController* she = Her();
  lb::GameObject* player = engine().FindWithTag(scene_tag::Player);
  if (!she || !player) co_return;
  lb::Vector3 at = she->transform().position();
  float yaw = she->transform().eulerAngles().y;
  Take(data, "position", at);
  Take(data, "yaw", yaw);
  const lb::Vector3 eye = player->transform().position() + lb::Vector3::up() * kEyeHeight;
  const auto inSight = [&](const lb::Vector3& feet) {
    const lb::Vector3 head = feet + lb::Vector3::up() * kEyeHeight;
    const lb::Vector3 to = eye - head;
    const float distance = to.magnitude();
    if (distance < kRestoreClearance) return true;
    lb::RaycastHit hit;
    const bool blocked = engine().Get<lb::PhysicsWorld>().Raycast(
        head, to / distance, hit, distance - 0.5f, lb::LayerMask::All(), lb::QueryTriggerInteraction::Ignore);
    return !blocked;
  };
  if (inSight(at)) {
    // She was on him when the game was saved: she starts again where he cannot see her.
    float best = -1.0f;
    for (const Waypoint* point : engine().FindObjectsOfType<Waypoint>()) {
      const lb::Vector3 p = point->transform().position();
      const float d = (p - player->transform().position()).sqrMagnitude();
      if (d > best && !inSight(p)) best = d, at = p;
    }
  }
  if (auto* agent = she->gameObject().GetComponent<lb::NavMeshAgent>(); agent && agent->isActiveAndEnabled()) {
    if (!agent->Warp(at)) lb::Log::Warning("Save: her saved place is off the navmesh; she stays where she is");
  } else {
    she->transform().SetPosition(at);
  }
  she->transform().SetRotation(lb::Quaternion::Euler(0.0f, yaw, 0.0f));
  if (auto* mood = she->gameObject().GetComponent<VelmoraMoodController>()) {
    Take(data, "angerLevel", mood->angerLevel);
    Take(data, "tempAnger", mood->tempAnger);
    Take(data, "pushBackPlayerCooldown", mood->pushBackPlayerCooldown);
    Take(data, "HarrassPlayerCooldown", mood->HarrassPlayerCooldown);
    Take(data, "HarrassPlayerSecondCooldown", mood->HarrassPlayerSecondCooldown);
    Take(data, "PowerShutDownCoolDown", mood->PowerShutDownCoolDown);
    Take(data, "playerRunTimer", mood->playerRunTimer);
  }
  she->ChangeState(AIState::Searching, "save loaded");
}
