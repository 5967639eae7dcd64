/*
 * Keeps an object's on-screen title in step with its state. Start picks one source component,
 * AutoTitle maps that source's current state to a text, and Update copies the text and applies
 * upper case.
 */
#include "world/UIObjectInfo.h"

#include <cctype>

#include "platform/core/Log.h"
#include "world/DynamicObject.h"
#include "world/Lamp.h"
#include "world/LightSwitch.h"

void UIObjectInfo::Reflect(lb::ComponentTypeBuilder<UIObjectInfo>& b) {
  b.Field("objectTitle", &UIObjectInfo::objectTitle);
  b.Field("autoObjectTitle", &UIObjectInfo::autoObjectTitle);
  b.Field("isUppercased", &UIObjectInfo::isUppercased);
}

void UIObjectInfo::Start() {
  if (!autoObjectTitle) return;
  // The first match wins: a DynamicObject hides a Lamp or LightSwitch on the same object, even
  // when its interact type is refused below.
  if (auto* d = gameObject().GetComponent<DynamicObject>()) {
    if (d->interactType != Type_Interact::Animation) {
      lb::Log::Error("Object Info is only available for Animation Interact Type");
      return;
    }
    dynamicObject = d;
  } else if (auto* l = gameObject().GetComponent<Lamp>()) {
    lamp = l;
  } else if (auto* s = gameObject().GetComponent<LightSwitch>()) {
    lightSwitch = s;
  }
}

// Points into titles, so nothing is copied; null means there is no automatic title and objectTitle
// stays as it is.
const std::string* UIObjectInfo::AutoTitle() const {
  if (const DynamicObject* d = dynamicObject.get()) {
    switch (d->dynamicType) {
      case Type_Dynamic::Lever:
        return d->isUp ? &titles.SwitchOff : &titles.SwitchOn;
      case Type_Dynamic::Drawer:
        return d->isOpened ? &titles.DrawerClose : &titles.DrawerOpen;
      case Type_Dynamic::Door:
        // Locked is tested first, so it wins over isOpened.
        return d->isLocked ? &titles.DoorLock : d->isOpened ? &titles.DoorClose : &titles.DoorOpen;
      default:
        return nullptr;
    }
  }
  if (const Lamp* l = lamp.get()) return l->isOn ? &titles.SwitchOff : &titles.SwitchOn;
  if (const LightSwitch* s = lightSwitch.get()) return s->isOn ? &titles.SwitchOff : &titles.SwitchOn;
  return nullptr;
}

void UIObjectInfo::Update() {
  if (autoObjectTitle) {
    // With isUppercased, "OPEN DOOR" differs from "Open Door", so the title is copied and raised
    // again each frame.
    if (const std::string* title = AutoTitle(); title && objectTitle != *title) objectTitle = *title;
  }
  if (isUppercased) {
    // The unsigned char cast matters because toupper is undefined for negative char values.
    for (char& c : objectTitle) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
}
