#include "player/CameraBloodEffect.h"

void CameraBloodEffect::Reflect(lb::ComponentTypeBuilder<CameraBloodEffect>& b) {
  b.Field("bloodTexture", &CameraBloodEffect::bloodTexture);
  b.Field("bloodNormalMap", &CameraBloodEffect::bloodNormalMap);
  b.Field("bloodAmount", &CameraBloodEffect::bloodAmount);
  b.Field("distortion", &CameraBloodEffect::distortion);
  b.Field("bloodShader", &CameraBloodEffect::bloodShader);
}
