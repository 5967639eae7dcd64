/*
 * Lists the light's fields for the component type and keeps the light registered with the
 * RenderWorld while it is enabled.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace lb {

void Light::Reflect(ComponentTypeBuilder<Light>& b) {
  // The name given here is "type", although the member is lightType.
  b.Field("type", &Light::lightType);
  b.Field("color", &Light::color);
  b.Field("intensity", &Light::intensity);
  b.Field("range", &Light::range);
  b.Field("spotAngle", &Light::spotAngle);
  b.Field("shadows", &Light::shadows);
  b.Field("shadowStrength", &Light::shadowStrength);
  b.Field("customShadowResolution", &Light::customShadowResolution);
  b.Copied(&Light::cullingMask);
}

void Light::OnEnable() { engine().Get<RenderWorld>().Add(this); }

void Light::OnDisable() {
  // With no RenderWorld there is no list to leave, so nothing happens.
  if (auto* world = engine().TryGet<RenderWorld>()) world->Remove(this);
}

}  // namespace lb
