/*
 * Casts a ray from the main camera through the mouse position each frame and toggles the door it
 * hits when E is pressed. Anything solid in front of the door takes the hit instead, and triggers
 * are ignored.
 */
#include "player/PlayerOpenDoor.h"

#include "building/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "player/Door.h"

void PlayerOpenDoor::Reflect(lb::ComponentTypeBuilder<PlayerOpenDoor>& b) {
  b.Field("rayDistance", &PlayerOpenDoor::rayDistance);
}

void PlayerOpenDoor::Update() {
  const lb::Camera* cam = lb::Camera::main(engine());
  if (!cam) return;
  const lb::Input& input = engine().Get<lb::Input>();
  const lb::Ray ray = cam->ScreenPointToRay(input.mousePosition());
  lb::RaycastHit hit;
  if (!engine().Get<lb::PhysicsWorld>().Raycast(ray.origin, ray.direction, hit, rayDistance, lb::LayerMask::All(),
                                                lb::QueryTriggerInteraction::Ignore)) {
    return;
  }
  lb::GameObject* target = hit.gameObject();
  // GetKeyDown is true only in the frame of the press, so holding E toggles once. The tag and the
  // Door component must be on the same hit object.
  if (!target || !target->CompareTag(scene_tag::Door) || !input.GetKeyDown(lb::KeyCode::E)) return;
  if (Door* door = target->GetComponent<Door>()) door->ToggleDoor();
}
