// DynamicObject: the physics-driven (Mouse) doors, drawers and valves.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SliderJoint.h"
#include "world/DynamicObject.h"
#include "world/WorldSounds.h"

// Draws an index other than `previous` by choosing among count - 1 values and moving results at or
// above `previous` up by one. With count 4 and previous 1, the picks 0, 1, 2 become 0, 2, 3.
// `seed` is advanced in place, so the caller must keep it between calls.
int DynamicObject::Range(int previous, int count, unsigned& seed) {
  if (count < 2) return 0;  // one sound (or none) has no other to pick
  // Unsigned arithmetic wraps on overflow, which this generator relies on. The shift below drops
  // the low eight bits, the least random ones in such a generator.
  seed = seed * 1664525u + 1013904223u;
  const int pick = static_cast<int>((seed >> 8) % static_cast<unsigned>(count - 1));
  return pick >= previous ? pick + 1 : pick;
}

void DynamicObject::MouseStart() {
  if (!Joint) Joint = gameObject().GetComponent<lb::HingeJoint>();
  if (!Slider) Slider = gameObject().GetComponent<lb::SliderJoint>();
  valveSeed_ = engine().random().NextSeed();
  if (dynamicType == Type_Dynamic::Door) {
    if (!Joint) {
      const lb::Transform* parent = transform().parent();
      lb::Log::Error((parent ? parent->gameObject().name() : gameObject().name()) + " requires Hinge Joint Component!");
      return;
    }
    // The yaw at start is taken as the closed position, so the door must stand closed when this
    // runs. A start yaw of 90 gives a closing band of 80 to 100 for MouseDoor.
    defaultAngle = transform().eulerAngles().y;
    minCloseAngle = defaultAngle - 10.0f;
    maxCloseAngle = defaultAngle + 10.0f;
    // A locked door cannot swing: its body does not turn and its hinge has no limits to lean on.
    const bool locked = useType != Type_Use::Normal;
    isLocked = locked;
    if (auto* body = gameObject().GetComponent<lb::Rigidbody>()) body->freezeRotation = locked;
    Joint->useLimits = !locked;
  } else if (dynamicType == Type_Dynamic::Drawer || dynamicType == Type_Dynamic::MovableInteract) {
    isLocked = useType != Type_Use::Normal;
    if (Slider) {
      Slider->useLimits = true;
      Slider->limits = {minMaxMove.x, minMaxMove.y};
      Slider->useMotor = true;  // at rest the motor holds it where it was left
      Slider->motor = {0.0f, 200.0f};
    }
  }
}

void DynamicObject::MouseUpdate() {
  // Clearing isLocked is enough to unlock: the use type follows here on the next update.
  if (!isLocked) useType = Type_Use::Normal;
  switch (dynamicType) {
    case Type_Dynamic::Door:
      MouseDoor();
      break;
    case Type_Dynamic::Drawer:
    case Type_Dynamic::MovableInteract:
      slide = Slider ? Slider->position() : 0.0f;
      isOpened = slide > 0.05f;
      // isInvoked latches the event, so pulling the object back and out again does not raise it
      // twice. An empty or reversed minMaxMove range keeps it from firing.
      if (dynamicType == Type_Dynamic::MovableInteract && !isInvoked && minMaxMove.x < minMaxMove.y &&
          slide >= InteractPos) {
        InvokeSceneCalls(engine(), InteractEvent);
        isInvoked = true;
      }
      if (!isHolding && Slider) Slider->motor.targetVelocity = 0.0f;
      break;
    case Type_Dynamic::Valve:
      MouseValve();
      break;
    case Type_Dynamic::Lever:
      break;
  }
  // Letting go re-arms the valve sound, so each new hold starts one sound routine and not one per
  // frame.
  if (!isHolding) turnSound = true;
}

void DynamicObject::MouseDoor() {
  lb::HingeJoint* hinge = Joint.get();
  if (!hinge) return;
  if (!isLocked) {
    hinge->useLimits = true;
    if (auto* body = gameObject().GetComponent<lb::Rigidbody>()) body->freezeRotation = false;
  }
  hinge->useMotor = isHolding;
  Angle = transform().eulerAngles().y;
  if (DebugAngle) lb::Log::Info(gameObject().name() + " angle " + std::to_string(Angle));
  if (Angle <= 1.0f) return;  // a yaw within 0..1 degrees tells nothing
  bool opened = isOpened;
  // The gap between the two thresholds keeps the last state, so a door resting near its frame does
  // not flicker. With a closed yaw of 90, this side opens at 88 or less and closes from 89.5 up to
  // just under 100; the other side opens at 90.5 and closes at 90.2.
  if (hinge->limits.min < -1.0f) {  // swings towards smaller angles
    if (Angle <= defaultAngle - 2.0f) opened = true;
    if (minCloseAngle < Angle && Angle < maxCloseAngle && Angle >= defaultAngle - 0.5f) opened = false;
  } else {
    if (Angle >= defaultAngle + 0.5f) opened = true;
    if (Angle <= defaultAngle + 0.2f) opened = false;
  }
  if (opened != isOpened) world_sounds::PlayAt(engine(), opened ? openClip_ : closeClip_, transform().position(), 1.0f);
  isOpened = opened;
}

void DynamicObject::MouseValve() {
  if (rotateValue >= 1.0f) {
    // The latch is set even when loadDisabled holds the event back, so a valve loaded as turned
    // counts as open without raising its event again.
    if (!valveInvoked) {
      if (!loadDisabled) InvokeSceneCalls(engine(), InteractEvent);
      valveInvoked = true;
      isOpened = true;
    }
    return;
  }
  if (isHolding && turnSound) {
    StartCoroutine(ValveSoundRoutine());
    turnSound = false;
  }
}

lb::Routine DynamicObject::ValveSoundRoutine() {
  const int count = static_cast<int>(valveTurnSounds.size());
  // An empty sound list skips the loop, which also keeps Range's result from indexing into
  // nothing. Release and full turn are noticed after the current wait ends.
  while (isHolding && rotateValue < 1.0f && count > 0) {
    valveSoundPick = Range(valveSoundPick, count, valveSeed_);
    world_sounds::PlayAt(engine(),
                         world_sounds::Find(engine(), valveTurnSounds[static_cast<std::size_t>(valveSoundPick)]),
                         transform().position(), m_Volume);
    co_await lb::WaitForSeconds{valveSoundAfter};
  }
  co_await lb::NextFrame{};
}
