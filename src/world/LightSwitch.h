#pragma once
// A wall switch and the lights it controls. While the building's power is off it refuses with a
// hint; power on turns every switch on, power off turns every light off. Each light's fixture may
// carry a WallLamp (it then follows the switch) and the renderer whose second material glows with
// OnColor / OffColor.
#include <string>
#include <vector>

#include "building/LightSwitchInterface.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"

namespace lb {
class Animation;
class Light;
}  // namespace lb

class Electricity;

class LightSwitch : public LightSwitchInterface {
  LB_COMPONENT(LightSwitch)

 public:
  static void Reflect(lb::ComponentTypeBuilder<LightSwitch>& b);

  static constexpr float kSwitchVolume = 0.6f;

  lb::Ref<Electricity> electricity;  // the scene's, at start
  std::string ElectricityOffHint = "It seems that the electricity is turned off, go outside and turn it on.";
  std::vector<lb::Ref<lb::Light>> switchLight;
  lb::Ref<lb::Animation> SwitchAnim;        // optional
  std::string AnimSwitchOn, AnimSwitchOff;  // clip names
  std::string SwitchOn, SwitchOff;          // sound clip names
  bool isOn = false;
  bool canSwitchOn = false;  // the power is on, every frame
  lb::Color OnColor = lb::Color(1.0f, 0.95f, 0.8f);
  lb::Color OffColor = lb::Color(0.0f, 0.0f, 0.0f);

  void UseObject();
  void DefaultSwitchOn();
  void DefaultSwitchOff();

  void Start() override;
  void Update() override;

 private:
  void SetLights(bool on, bool glow);
  void PlayFeedback(bool on);
};
