#pragma once
// Dresses the stalker's rig (CreateVelmoraRig) in her skinned body (VelmoraMesh): adds the jaw,
// lid and hair bones under her head, one skinned renderer per material on "Model" (the rig's own
// materials, so her glow still reaches them), her modelled knives on the rig's knife objects, and
// the VelmoraBodyDriver that moves the new bones. The rig's box pieces stay in the hierarchy (the
// rules and the face still find them by name) with their renderers switched off; her shining eyes
// keep their material, shrunk into the sockets.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

namespace lb {
class Engine;
class GameObject;
}  // namespace lb

class VelmoraChase;
class VelmoraController;
class VelmoraFacialControl;
class VelmoraFace;
namespace lb {
class AudioSource;
}  // namespace lb

namespace content {

// Moves her face and hair bones after the animation each frame: the jaw opens with her face's
// mouth (the lip-sync), the lids cover her eyes as her expression and blinks ask, and the hair
// swings behind her head's motion and sways a little at rest. Three bones' springs; nothing is
// allocated per frame.
//
// It also gives her breath a voice on its own 3D source at her head: she breathes hard while she
// hunts, chases or attacks, and while she wanders or waits she hums a few bars now and then
// (never over her spoken lines). The loops fade in and out over half a second; the pauses between
// hums come from her own numbers, so the shared generator's draws stay the game's.
//
// Every blow's wind-up is heard: a sharp breath as it starts, the knife's (or the arms') swing
// through the air just before it lands, from her hand.
class VelmoraBodyDriver : public lb::Component {
  LB_COMPONENT(VelmoraBodyDriver)

 public:
  static void Reflect(lb::ComponentTypeBuilder<VelmoraBodyDriver>& b);

  lb::Ref<VelmoraFace> face;
  lb::Ref<lb::Transform> head, jaw, lidLeft, lidRight;
  lb::Ref<lb::Transform> hair[3];  // left, back, right
  lb::Ref<VelmoraController> controller;
  lb::Ref<VelmoraFacialControl> voice;
  lb::Ref<lb::AudioSource> breath;  // at her head, looping
  lb::Ref<VelmoraChase> chase;
  lb::Ref<lb::AudioSource> swing;  // at her right hand, one-shots
  std::string swingClip = "Velmora_Swing";
  std::string windupBreathClip = "Velmora_WindupBreath";
  std::string breathClip = "Velmora_Breath";
  std::string humClip = "Velmora_Hum";
  float breathVolume = 0.8f;
  float humVolume = 0.55f;

  float jawOpenDegrees = 24.0f;   // at full loudness
  float lidShutDegrees = 100.0f;  // the lid's turn from wide open to shut
  float hairSwing = 14.0f;        // degrees per metre a second of head motion
  float hairStiffness = 5.0f;     // 1/s

  // What the breath source plays now: 0 nothing, 1 breathing, 2 humming.
  int breathing() const { return mode_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void UpdateBreath(float dt);
  void UpdateWindup();
  lb::Vector3 lastHead_;
  lb::Vector3 swing_;  // degrees about x (front/back) and z (sideways), per hair bone alike
  float clock_ = 0.0f;
  bool started_ = false;
  int mode_ = 0;
  float level_ = 0.0f;     // the loop's fade, 0..1
  float humPause_ = 6.0f;  // seconds before the next hum may start
  float humLeft_ = 0.0f;   // seconds of the current hum
  unsigned seed_ = 0x9e3779b9u;
  std::shared_ptr<lb::AudioClip> breathClip_, humClip_, swingClip_, windupBreathClip_;
  bool inWindup_ = false, swung_ = false;
};

// Dresses `stalker` (the rig's root); returns false, with an error, when the rig lacks a bone.
bool DressVelmora(lb::Engine& engine, lb::GameObject& stalker);

// Her figure alone, for scenery (the title screen): the rig's skeleton and her dressed body with
// its own materials, standing at `feet` facing `yawDegrees`, her knife in her hand — no rules, no
// agent, no voice. The root is "VelmoraFigure".
lb::GameObject* BuildVelmoraFigure(lb::Engine& engine, const lb::Vector3& feet, float yawDegrees);

}  // namespace content
