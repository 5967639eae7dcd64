/*
 * Places a hall's security camera and a room's monitor boxes; the hall pose is used as given,
 * while monitor positions go through site.At first.
 */
#include "content/school/CctvBuilder.h"

#include "content/school/RoomBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace content {

using lb::GameObject;

void CctvBuilder::BuildHallCamera(GameObject* hallObject, const LayoutHall& hall) {
  if (!hall.hasCamera) return;
  GameObject* cam = context_.Child(hallObject, "SecurityCamera " + hall.label, hall.cameraPose.at, hall.cameraPose.yaw);
  // Child has already applied the yaw, so this turn adds only the pitch.
  cam->transform().Rotate({25.0f, 0.0f, 0.0f});
  auto* camera = cam->AddComponent<lb::Camera>();
  camera->fieldOfView = 70.0f;
  camera->SetEnabled(false);  // the CCTV system renders it into a monitor texture
  context_.Box(cam, "CameraBody", hall.cameraPose.at, {0.15f, 0.15f, 0.3f}, "metal_locker", false, hall.cameraPose.yaw);
}

void CctvBuilder::BuildRoomMonitors(const RoomSite& site) {
  for (const auto& m : site.data.monitors) {
    GameObject* monitor =
        context_.Box(site.object, "Monitor", site.At(m.at), {0.6f, 0.4f, 0.08f}, "screen", true, m.yaw, 0.0f);
    // Same layer as the door leaves and the keypad keys.
    monitor->SetLayer(kInteractLayer);
  }
}

}  // namespace content
