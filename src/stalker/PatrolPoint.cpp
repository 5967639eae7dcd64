#include "stalker/PatrolPoint.h"

void PatrolPoint::Update() {}

void PatrolPoint::LateUpdate() { InTrigger = false; }

void PatrolPoint::Reflect(lb::ComponentTypeBuilder<PatrolPoint>& b) {
  b.Field("radius", &PatrolPoint::radius);
  b.Field("PlayerTag", &PatrolPoint::PlayerTag);
  b.Field("ZombieTag", &PatrolPoint::ZombieTag);
  b.Field("InTrigger", &PatrolPoint::InTrigger);
  b.Field("zombieInTrigger", &PatrolPoint::zombieInTrigger);
}
