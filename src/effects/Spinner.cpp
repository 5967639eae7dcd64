/*
 * Turns the object by a time-scaled angle: at 200 degrees per second a 0.02 s frame gives -4
 * degrees.
 */
#include "effects/Spinner.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void Spinner::Reflect(lb::ComponentTypeBuilder<Spinner>& b) {
  b.Field("RotateSpeed", &Spinner::RotateSpeed);
  b.Field("isSpinning", &Spinner::isSpinning);
}

void Spinner::Update() {
  if (isSpinning) transform().Rotate({0.0f, 0.0f, -RotateSpeed * time().deltaTime()});
}
