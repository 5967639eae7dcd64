/*
 * Collects the scene's rooms once at creation, publishes itself through `instance`, and finds a
 * room by a linear scan over the names.
 */
#include "building/AIRoomManager.h"

#include "building/AIRoom.h"
#include "platform/core/Engine.h"

AIRoomManager* AIRoomManager::instance = nullptr;

void AIRoomManager::Awake() {
  instance = this;
  rooms.clear();
  for (AIRoom* room : engine().FindObjectsOfType<AIRoom>(true)) rooms.emplace_back(room);
}

void AIRoomManager::OnDestroy() {
  // Another manager may have taken `instance` since, so only this one's own registration is
  // cleared.
  if (instance == this) instance = nullptr;
}

AIRoom* AIRoomManager::FindRoom(const std::string& roomName) const {
  for (const auto& room : rooms) {
    if (room && room->roomName == roomName) return room.get();
  }
  return nullptr;
}
