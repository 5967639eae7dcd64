/*
 * Feeds the overlay material afresh on every camera draw, so a changed amount shows on the next
 * one. Texture keeps one procedural texture per slot and makes a new one only when the recipe
 * changes. Without a shader name the material is dropped, and a later name builds a new one.
 */
#include "player/CameraBloodEffect.h"

#include <memory>

void CameraBloodEffect::Reflect(lb::ComponentTypeBuilder<CameraBloodEffect>& b) {
  b.Field("bloodTexture", &CameraBloodEffect::bloodTexture);
  b.Field("bloodNormalMap", &CameraBloodEffect::bloodNormalMap);
  b.Field("bloodAmount", &CameraBloodEffect::bloodAmount);
  b.Field("distortion", &CameraBloodEffect::distortion);
  b.Field("bloodShader", &CameraBloodEffect::bloodShader);
}

lb::TexturePtr CameraBloodEffect::Texture(const std::string& recipe, lb::TexturePtr& cache) const {
  if (recipe.empty()) return nullptr;
  if (!cache || cache->proceduralRecipe != recipe) {
    cache = std::make_shared<lb::Texture>(recipe, 256, 256);
    cache->proceduralRecipe = recipe;
  }
  return cache;
}

void CameraBloodEffect::OnRenderImage(lb::Camera& /*camera*/) {
  if (bloodShader.empty()) {
    material = nullptr;  // no shader: the pass is skipped
    return;
  }
  if (!material) material = lb::Material::Create("CameraBlood", bloodShader);
  // An empty recipe gives null and leaves the slot untouched.
  if (lb::TexturePtr t = Texture(bloodTexture, texture_)) material->SetTexture("_BloodTex", t);
  if (lb::TexturePtr t = Texture(bloodNormalMap, normalMap_)) material->SetTexture("_BloodBump", t);
  material->SetFloat("_Distortion", distortion);
  material->SetFloat("_BloodAmount", bloodAmount);
}
