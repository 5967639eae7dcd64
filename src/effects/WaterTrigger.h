#pragma once
// A water volume. The player (tag "Player") standing in it is in the water: the footsteps splash
// and the player wades slowly, stands up and shows a foam ring at the surface (surface = the
// volume's top, or its parent's height when `isParent`, plus `foamHeight`); leaving ends it.
// Falling bodies (gravity rigid bodies) that enter splash; with `enableWaterFoam` each also gets a
// foam that floats above it at the surface and emits while it moves faster than `foamShowSpeed`.
// DestroyEvent drains the volume for good.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"

class WaterTrigger : public lb::Component {
  LB_COMPONENT(WaterTrigger)

 public:
  static void Reflect(lb::ComponentTypeBuilder<WaterTrigger>& b);

  struct WaterFoamClass {
    lb::Ref<lb::GameObject> FoamObject;  // the body floating in the water
    lb::Ref<lb::GameObject> Foam;        // its foam, with a ParticleSystem
  };

  lb::Ref<lb::GameObject> WaterSplash;  // template, spawned where a body falls in; optional
  lb::Ref<lb::GameObject> WaterFoam;    // template with a ParticleSystem; optional
  float foamShowSpeed = 0.5f;           // m/s
  float foamHeight = 0.0f;              // metres above the surface
  bool enableWaterFoam = false;
  bool isParent = false;
  std::vector<WaterFoamClass> WaterFoams;
  bool playerInside = false;  // the player stood in the volume at the last physics step (state dump)

  // World height of the water's surface, before `foamHeight`.
  float SurfaceHeight() const;
  void DestroyEvent();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(lb::Collider& other) override;
  void OnTriggerStay(lb::Collider& other) override;
  void OnTriggerExit(lb::Collider& other) override;
};
