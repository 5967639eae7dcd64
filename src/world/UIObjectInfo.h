#pragma once
// The title shown under the crosshair while the object is targeted. With autoObjectTitle it follows
// the object's state every frame (a door's "Open Door" / "Close Door" / "Lock Door", a drawer's,
// a lever's, a lamp's or a light switch's "Switch On" / "Switch Off").
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class DynamicObject;
class Lamp;
class LightSwitch;

struct Titles {
  std::string DoorOpen = "Open Door";
  std::string DoorClose = "Close Door";
  std::string DoorLock = "Lock Door";
  std::string DrawerOpen = "Open Drawer";
  std::string DrawerClose = "Close Drawer";
  std::string SwitchOn = "Switch On";
  std::string SwitchOff = "Switch Off";
};

class UIObjectInfo : public lb::Component {
  LB_COMPONENT(UIObjectInfo)

 public:
  static void Reflect(lb::ComponentTypeBuilder<UIObjectInfo>& b);

  std::string objectTitle;
  bool autoObjectTitle = false;
  bool isUppercased = false;
  Titles titles;
  lb::Ref<DynamicObject> dynamicObject;
  lb::Ref<Lamp> lamp;
  lb::Ref<LightSwitch> lightSwitch;

  void Start() override;
  void Update() override;

 private:
  const std::string* AutoTitle() const;
};
