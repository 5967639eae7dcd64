#pragma once
// A light the renderer uses. Range is in metres (point and spot), spotAngle is the full cone
// angle in degrees. customShadowResolution > 0 overrides the quality setting's shadow-map size
// (pixels) for this light; -1 uses the quality setting.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Layers.h"

namespace lb {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
  LB_COMPONENT(Light)

 public:
  static void Reflect(ComponentTypeBuilder<Light>& b);

  LightType lightType = LightType::Point;
  Color color = Color::white();
  float intensity = 1.0f;   // 0..8
  float range = 10.0f;      // metres
  float spotAngle = 30.0f;  // degrees, 1..179
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.0f;  // 0..1
  int customShadowResolution = -1;
  LayerMask cullingMask = LayerMask::All();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lb
