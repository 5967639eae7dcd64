#pragma once
// A stand-alone lamp the player switches on and off (a desk lamp, a work light). A Flickering lamp
// loops its flicker clip while on; a Static lamp keeps its glow as authored, the others glow while
// their light is on.
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "world/LampGlow.h"

namespace lb {
class Animation;
class Light;
class MeshRenderer;
}  // namespace lb

enum class m_lampType { Static = 0, Normal = 1, Flickering = 2 };

class Lamp : public lb::Component {
  LB_COMPONENT(Lamp)

 public:
  static void Reflect(lb::ComponentTypeBuilder<Lamp>& b);

  static constexpr float kSwitchVolume = 0.75f;

  m_lampType LampType = m_lampType::Normal;
  lb::Ref<lb::Light> switchLight;
  lb::Ref<lb::Animation> animationObject;  // the flicker clip's player
  lb::Ref<lb::GameObject> EmissionObject;  // this object when not set
  bool isOn = false;
  std::string SwitchOn, SwitchOff;  // clip names

  void UseObject() { SwitchLamp(!isOn); }
  void SwitchLamp(bool LampState);
  void OnLoad();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The shade under EmissionObject as found at the engine's objectsVersion shadeVersion_, and
  // the glow last left on it.
  lb::MeshRenderer* shade_ = nullptr;
  const lb::GameObject* shadeOf_ = nullptr;
  std::uint64_t shadeVersion_ = 0;
  bool shadeKnown_ = false;
  lamp_glow::Applied glow_;
};
