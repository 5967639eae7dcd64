#pragma once
// Dresses the stalker's rig (CreateVelmoraRig) in her skinned body (VelmoraMesh): adds the jaw,
// lid and hair bones under her head, one skinned renderer per material on "Model" (the rig's own
// materials, so her glow still reaches them), her modelled knives on the rig's knife objects, and
// the VelmoraBodyDriver that moves the new bones. The rig's box pieces stay in the hierarchy (the
// rules and the face still find them by name) with their renderers switched off; her shining eyes
// keep their material, shrunk into the sockets.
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

class VelmoraFace;

namespace content {

// Moves her face and hair bones after the animation each frame: the jaw opens with her face's
// mouth (the lip-sync), the lids cover her eyes as her expression and blinks ask, and the hair
// swings behind her head's motion and sways a little at rest. Three bones' springs; nothing is
// allocated per frame.
class VelmoraBodyDriver : public lb::Component {
  LB_COMPONENT(VelmoraBodyDriver)

 public:
  static void Reflect(lb::ComponentTypeBuilder<VelmoraBodyDriver>& b);

  lb::Ref<VelmoraFace> face;
  lb::Ref<lb::Transform> head, jaw, lidLeft, lidRight;
  lb::Ref<lb::Transform> hair[3];  // left, back, right

  float jawOpenDegrees = 24.0f;   // at full loudness
  float lidShutDegrees = 100.0f;  // the lid's turn from wide open to shut
  float hairSwing = 14.0f;        // degrees per metre a second of head motion
  float hairStiffness = 5.0f;     // 1/s

  void Start() override;
  void LateUpdate() override;

 private:
  lb::Vector3 lastHead_;
  lb::Vector3 swing_;  // degrees about x (front/back) and z (sideways), per hair bone alike
  float clock_ = 0.0f;
  bool started_ = false;
};

// Dresses `stalker` (the rig's root); returns false, with an error, when the rig lacks a bone.
bool DressVelmora(lb::Engine& engine, lb::GameObject& stalker);

}  // namespace content
