#pragma once
// The CCTV parts: a hall's security camera (a disabled camera the CCTV system renders into a
// monitor texture, tilted 25 degrees down, with its body) and a room's monitors (Interact layer).
#include "content/SchoolLayout.h"

namespace lb {
class GameObject;
}

namespace content {

struct RoomSite;
struct SchoolBuildContext;

class CctvBuilder {
 public:
  explicit CctvBuilder(SchoolBuildContext& context) : context_(context) {}

  // Nothing when the hall has no camera.
  void BuildHallCamera(lb::GameObject* hallObject, const LayoutHall& hall);
  void BuildRoomMonitors(const RoomSite& site);

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
