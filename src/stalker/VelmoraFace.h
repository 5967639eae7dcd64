#pragma once
// Her face: the mouth opens with the lip-sync player's curve (the loudness of the clip she is
// speaking, worked out when the clip was made, so a frame only reads one value), and her eyelids
// take the expression her voice asks for — wide while she is crazed or startled, narrowed in anger,
// squeezed while she laughs — and blink now and then. Per frame it only moves three transforms.
//
// Build() adds the parts to her head bone (made by the rig): it reuses the rig's "Mouth" and adds
// the lids "LidL" and "LidR" above "EyeL" / "EyeR", in the colour of her "Face".
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Vector3.h"

namespace lb {
class Engine;
class LipSyncPlayer;
}  // namespace lb

enum class FaceExpression { Calm, Laughing, Angry, Crazy, Surprised };

class VelmoraFace : public lb::Component {
  LB_COMPONENT(VelmoraFace)

 public:
  static void Reflect(lb::ComponentTypeBuilder<VelmoraFace>& b);

  lb::Ref<lb::LipSyncPlayer> lipSync;
  lb::Ref<lb::GameObject> mouth;
  lb::Ref<lb::GameObject> lidL;
  lb::Ref<lb::GameObject> lidR;

  float mouthOpenHeight = 0.034f;  // metres the mouth opens at full loudness
  float blinkInterval = 4.3f;      // seconds between blinks
  float blinkLength = 0.12f;       // seconds a blink keeps the eyes shut
  FaceExpression expression = FaceExpression::Calm;

  // How far the mouth is open, 0..1, and how far the lids cover the eyes, 0 (wide) .. 1 (shut), as
  // of the last frame.
  float mouthOpen() const { return mouthOpen_; }
  float lidCover() const { return lidCover_; }

  void Start() override;
  void Update() override;

  static VelmoraFace* Build(lb::Engine& engine, lb::GameObject& head, lb::LipSyncPlayer& lipSync);

 private:
  float CoverFor(FaceExpression e) const;
  lb::Vector3 mouthRestPosition_, mouthRestScale_, lidRestPosition_, lidRestScale_;
  float mouthOpen_ = 0.0f;
  float lidCover_ = 0.0f;
  float blinkClock_ = 0.0f;
};
