#pragma once
// The CCTV parts: a hall's security camera (a camera the CCTV system renders into a monitor
// texture when a monitor shows it, tilted 25 degrees down, with its body), a room's monitors
// (Interact layer: Use cycles the camera) with their camera label and no-signal overlay, and at
// last the scene's "CCTVCameraSystem" holding the cameras in camera-ID order (the halls' `camera`
// index) and one low-resolution channel per monitor. The first monitor built runs on the
// building's backup supply; the others wait for the power.
#include <vector>

#include "content/SchoolLayout.h"

namespace lb {
class Camera;
class GameObject;
}  // namespace lb

class CTVMonitor;

namespace content {

struct RoomSite;
struct SchoolBuildContext;

class CctvBuilder {
 public:
  static constexpr int kChannelWidth = 160, kChannelHeight = 120;  // pixels of a monitor's picture

  explicit CctvBuilder(SchoolBuildContext& context) : context_(context) {}

  // Nothing when the hall has no camera.
  void BuildHallCamera(lb::GameObject* hallObject, const LayoutHall& hall);
  void BuildRoomMonitors(const RoomSite& site);
  // Nothing when the school has neither cameras nor monitors. Returns the system's object.
  lb::GameObject* BuildCameraSystem();

 private:
  struct BuiltCamera {
    int index;  // the hall's camera index; -1 sorts after the numbered ones
    lb::Camera* camera;
  };
  SchoolBuildContext& context_;
  std::vector<BuiltCamera> cameras_;
  std::vector<CTVMonitor*> monitors_;
};

}  // namespace content
