#pragma once
// Turns the player (yaw) and the camera rig (pitch) from the look axes "Mouse X" / "Mouse Y".
// The turn per axis unit is sensitivity / 30 (two-axis mode) or / 60 (single-axis modes) times the
// camera's field of view, so zooming in slows the look. Lives on the camera rig.
//
// The sensitivity is the player's setting: the config's "Game"/"Sensitivity" slider value (0..1)
// when stored, else `sensitivtySlider`'s value, mapped by GameSettings::LookScaleFromSlider (the
// middle of the slider is the authored 15); read every frame, so Apply takes effect at once.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"

namespace lb {
class Camera;
class Slider;
}  // namespace lb

class ConfigHandler;
class PlayerController;

enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class MouseLook : public lb::Component {
  LB_COMPONENT(MouseLook)

 public:
  static void Reflect(lb::ComponentTypeBuilder<MouseLook>& b);

  lb::Ref<ConfigHandler> configHandler;
  lb::Ref<lb::GameObject> player;
  lb::Ref<PlayerController> playerController;
  RotationAxes axes = RotationAxes::MouseXAndY;
  bool isLocalCamera = false;
  float sensitivityX = 15.0f;
  float sensitivityY = 15.0f;
  float minimumX = -60.0f;  // yaw limits, degrees
  float maximumX = 60.0f;
  float minimumY = -60.0f;  // pitch limits, degrees (positive looks up)
  float maximumY = 60.0f;
  float rotationX = 0.0f;
  float rotationY = 0.0f;
  lb::Ref<lb::GameObject> cmra;
  lb::Quaternion originalRotation;
  lb::Quaternion playerOriginalRotation;
  lb::Ref<lb::Slider> sensitivtySlider;

  // Faces `target` at once (grab and murder sequences).
  void LookAtTransform(const lb::GameObject& target);
  lb::Vector2 GetRotation() const { return {rotationX, rotationY}; }
  void SetRotation(const lb::Vector2& rotation);
  // Wraps once by 360 (below -360 first, then above 360), then clamps to [min, max].
  static float ClampAngle(float angle, float min, float max);

  void Start() override;
  void Update() override;

 private:
  float FieldOfView() const;
  bool GamePaused() const;
};
