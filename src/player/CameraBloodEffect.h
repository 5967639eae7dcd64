#pragma once
// Full-screen blood overlay on the main camera. Each time the camera's image is drawn, and while
// a shader is named, the overlay material (made on first use from `bloodShader`) takes the
// textures "_BloodTex" / "_BloodBump" and the floats "_Distortion" and "_BloodAmount"
// (0 = no blood, 1 = full). HealthManager drives `bloodAmount`. Textures are named by their
// procedural recipe (empty: not set).
#include <string>

#include "platform/render/ImageEffect.h"

class CameraBloodEffect : public lb::ImageEffect {
  LB_COMPONENT(CameraBloodEffect)

 public:
  static void Reflect(lb::ComponentTypeBuilder<CameraBloodEffect>& b);
  std::string bloodTexture = "blood";
  std::string bloodNormalMap;
  float bloodAmount = 0.0f;
  float distortion = 1.0f;
  std::string bloodShader = "CameraBlood";

  void OnRenderImage(lb::Camera& camera) override;

 private:
  lb::TexturePtr Texture(const std::string& recipe, lb::TexturePtr& cache) const;
  lb::TexturePtr texture_;
  lb::TexturePtr normalMap_;
};
