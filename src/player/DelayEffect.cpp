/*
 * Makes the object trail behind mouse movement by easing its local position around the rest pose
 * that Start records. It holds still while the cursor is unlocked or isEnabled is false.
 */
#include "player/DelayEffect.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

void DelayEffect::Reflect(lb::ComponentTypeBuilder<DelayEffect>& b) {
  b.Field("amount", &DelayEffect::amount);
  b.Field("maxAmount", &DelayEffect::maxAmount);
  b.Field("smooth", &DelayEffect::smooth);
}

void DelayEffect::Start() {
  def = transform().localPosition();
  isEnabled = true;
}

void DelayEffect::Update() {
  const lb::Input& input = engine().Get<lb::Input>();
  if (input.cursorLockState() != lb::CursorLockMode::Locked || !isEnabled) return;
  // The offset opposes the mouse and is limited before the rest position is added, so the target
  // never strays more than maxAmount per axis.
  const float x = lb::Mathf::Clamp(-input.GetAxis(lb::Input::MouseX) * amount, -maxAmount, maxAmount) + def.x;
  const float y = lb::Mathf::Clamp(-input.GetAxis(lb::Input::MouseY) * amount, -maxAmount, maxAmount) + def.y;
  transform().SetLocalPosition(
      lb::Vector3::Lerp(transform().localPosition(), {x, y, def.z}, time().deltaTime() * smooth));
}
