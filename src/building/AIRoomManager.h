#pragma once
// The scene-wide list of rooms. One per level scene; reachable through `instance`.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AIRoom;

class AIRoomManager : public lb::Component {
  LB_COMPONENT(AIRoomManager)

 public:
  // The live manager of the loaded level, null outside one. Cleared when it is destroyed.
  static AIRoomManager* instance;

  // Every AIRoom of the scene (inactive objects included), in scene order; filled at creation.
  std::vector<lb::Ref<AIRoom>> rooms;

  void Awake() override;
  void OnDestroy() override;

  // The room with this exact name, or null.
  AIRoom* FindRoom(const std::string& roomName) const;
};
