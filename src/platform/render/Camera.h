#pragma once
// A viewpoint the renderer draws from. Cameras are drawn in ascending `depth`; one with a
// `targetTexture` draws into it (CCTV feeds) instead of the screen. The main camera is the first
// enabled camera whose object is tagged "MainCamera".
//
// Coordinates: viewport points are (0,0) bottom-left to (1,1) top-right, z = distance in metres
// in front of the camera; screen points are pixels of the target (the screen or the target
// texture) with the origin at the bottom-left.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Layers.h"
#include "platform/render/Ray.h"
#include "platform/render/RenderTexture.h"

namespace lb {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  LB_COMPONENT(Camera)

 public:
  static void Reflect(ComponentTypeBuilder<Camera>& b);

  // The main camera of `engine`, or null when none is enabled and tagged "MainCamera".
  static Camera* main(Engine& engine);

  float fieldOfView = 60.0f;     // vertical, degrees, 1..179
  float nearClipPlane = 0.3f;    // metres
  float farClipPlane = 1000.0f;  // metres
  LayerMask cullingMask = LayerMask::All();
  float depth = 0.0f;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  RenderTexturePtr targetTexture;  // null: draws to the screen

  // Size of what the camera draws into, in pixels.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Ray ViewportPointToRay(const Vector3& viewportPoint) const;
  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  // z of the result is the distance in front of the camera along its forward axis (negative
  // behind it).
  Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
  // Inverse of WorldToViewportPoint; z is the distance in front of the camera.
  Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lb
