// DynamicObject: the lever's routines (its up sound and its up and down events).
#include "platform/animation/Animation.h"
#include "world/DynamicObject.h"
#include "world/WorldSounds.h"

lb::Routine DynamicObject::LeverSoundRoutine() {
  co_await lb::WaitUntil{[this] { return !AnimationBusy(); }};
  PlaySound(leverUpClip_);
}

// Every pending routine toggles the event state once the clip has ended: up raises InteractEvent,
// down raises DisabledEvent.
lb::Routine DynamicObject::LeverEventRoutine() {
  co_await lb::WaitUntil{[this] { return !AnimationBusy(); }};
  if (isInvoked) {
    InvokeSceneCalls(engine(), DisabledEvent);
    loadDisabled = false;
    isInvoked = false;
    isUp = false;
  } else {
    InvokeSceneCalls(engine(), InteractEvent);
    isInvoked = true;
    isUp = true;
  }
}
