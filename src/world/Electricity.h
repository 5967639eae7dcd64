#pragma once
// The building's one power supply, on the game manager's object. It starts off: every light switch
// is off and refuses with "You need to restore power in storage room.". The power lever's up event
// (SwitcherUp) turns every switch on, the CCTV back on and calls the stalker to the player; its
// down event (SwitcherDown, also her power cut) turns every light and the CCTV off.
//
// Also reports the world objects for the dump's "world" member (WorldStateReport).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class CCTVCameraSystem;
class LightSwitch;

class Electricity : public lb::Component {
  LB_COMPONENT(Electricity)

 public:
  static void Reflect(lb::ComponentTypeBuilder<Electricity>& b);

  static constexpr const char* kRestoreHint = "You need to restore power in storage room.";
  static constexpr const char* kIndicatorName = "PowerIndicator";  // found at start when unset

  bool isPoweredOn = false;
  lb::Ref<lb::GameObject> LampIndicator;          // its first child carries the indicator's light
  std::vector<lb::Ref<LightSwitch>> lightSwitch;  // every switch of the scene, at start
  lb::Ref<CCTVCameraSystem> camSystem;            // the scene's, at start (optional)

  void SwitcherUp();
  void SwitcherDown();
  void ElectricityOff(const std::string& Hint);
  void DefaultSwitchOnLights();
  void DefaultSwitchOffLights();
  void ActivateCameraSystemAndMonitors();
  void DectivateCameraSystemAndMonitors();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The lamp by the power lever (also set when a save restores the power).
  void SetIndicator(bool on);
};
