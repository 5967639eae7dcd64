#pragma once
// Full-screen blood overlay on the main camera. The renderer draws the camera image through
// `bloodShader` with the textures "_BloodTex" / "_BloodBump" and the floats "_Distortion" and
// "_BloodAmount" (0 = no blood). HealthManager drives `bloodAmount`.
#include <string>

#include "platform/core/Component.h"

class CameraBloodEffect : public lb::Component {
  LB_COMPONENT(CameraBloodEffect)

 public:
  static void Reflect(lb::ComponentTypeBuilder<CameraBloodEffect>& b);
  std::string bloodTexture;
  std::string bloodNormalMap;
  float bloodAmount = 0.0f;
  float distortion = 1.0f;
  std::string bloodShader = "CameraBlood";
};
