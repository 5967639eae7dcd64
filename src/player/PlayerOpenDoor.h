#pragma once
// Opens and closes the simple doors (Door): each frame a ray goes from the main camera through the
// pointer position, at most `rayDistance` metres; when it hits a collider tagged "Door" and the
// key E went down this frame, that object's Door toggles. One ray per frame.
#include "platform/core/Component.h"

class PlayerOpenDoor : public lb::Component {
  LB_COMPONENT(PlayerOpenDoor)

 public:
  static void Reflect(lb::ComponentTypeBuilder<PlayerOpenDoor>& b);

  float rayDistance = 5.0f;  // metres

  void Update() override;
};
