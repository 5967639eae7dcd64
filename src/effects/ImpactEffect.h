#pragma once
// Impact sounds of a throwable prop. Hits count from 1 s after start-up and then at most one per
// second: volume = clamp(relative speed x 0.1, 0, 1), a random clip of `impactSounds` on the
// object's audio source, and `Impact` (a noise the zombie hears and clears) when the volume
// reaches `impactDetectAt`; `Impact` clears itself after 3 s.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

class ImpactEffect : public lb::Component {
  LB_COMPONENT(ImpactEffect)

 public:
  static void Reflect(lb::ComponentTypeBuilder<ImpactEffect>& b);

  std::vector<std::string> impactSounds;  // clip names
  float impactDetectAt = 0.5f;            // 0..1, volume that counts as a noise
  bool Impact = false;
  bool canHit = false;
  float lastVolume = 0.0f;  // volume of the last counted hit, for tests and the dump
  int hits = 0;             // counted hits

  void Start() override;
  void OnCollisionEnter(const lb::Collision& collision) override;

 private:
  lb::Routine ArmAfter(float seconds);
  lb::Routine ClearImpactAfter(float seconds);
  unsigned pick_ = 0;
};
