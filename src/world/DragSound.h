#pragma once
// The sound of a loose object picked up (every grab, or only the first one ever), and the noise of
// its landing: a thrown or dropped object hitting something at `noiseSpeed` m/s or more is heard
// by the stalker like a running player,
// at the point of the impact (stalker_proximity::HearNoiseAt) — a bin thrown down a hall draws
// her away from the thrower.
//
// The knock itself is the object's ImpactEffect. On a grabbable object beside its Rigidbody. Knocks
// closer than `knockInterval` seconds apart are one knock (a bounce, a slide). Nothing is
// allocated per impact.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

enum class dragSoundType { Default = 0, Once = 1 };

class DragSound : public lb::Component {
  LB_COMPONENT(DragSound)

 public:
  static void Reflect(lb::ComponentTypeBuilder<DragSound>& b);

  dragSoundType soundType = dragSoundType::Default;
  std::string dragSound;  // clip name, optional
  float dragVolume = 0.6f;
  float impactMinSpeed = 1.2f;  // m/s: slower touches are no knock
  float noiseSpeed = 3.5f;      // m/s: a handled object landing this hard is heard by her
  float knockInterval = 0.15f;  // seconds

  bool isPlayed = false;  // this grab's sound has played
  bool once = false;      // a Once sound has played
  bool handled = false;   // carried at least once: its landings are the player's noise
  bool carried = false;   // in the hands now: knocks against walls are no throw

  // What the last knock did, for the dump and tests.
  int knocks = 0;
  int noises = 0;
  lb::Vector3 lastNoiseAt;
  double lastKnockAt = -1.0;  // scaled seconds

  void OnRigidbodyDrag();
  void OnRigidbodyRelease();

  void Start() override;
  void OnCollisionEnter(const lb::Collision& collision) override;

 private:
  lb::AudioClipPtr dragClip_;
};
