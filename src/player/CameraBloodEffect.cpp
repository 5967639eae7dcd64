/*
 * Feeds the blood overlay's material and lays floor pools, with hits detected as a fall in health
 * between frames. Update spots the fall and calls ShowHit, which stores the side and a full mark
 * that later updates fade. OnRenderImage turns that side and mark into a texture and strength, and
 * otherwise shows the lingering blood. Start has to come first, since it makes the side textures
 * and the pools.
 */
#include "player/CameraBloodEffect.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "interfaces/VelmoraLink.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "player/HealthManager.h"

namespace {

// The overlay's recipe per side (indexed by HitSide).
constexpr const char* kSideRecipes[] = {"", "bloodhit left", "bloodhit right", "bloodhit front", "bloodhit behind"};

}  // namespace

void CameraBloodEffect::Reflect(lb::ComponentTypeBuilder<CameraBloodEffect>& b) {
  b.Field("bloodTexture", &CameraBloodEffect::bloodTexture);
  b.Field("bloodNormalMap", &CameraBloodEffect::bloodNormalMap);
  b.Field("bloodAmount", &CameraBloodEffect::bloodAmount);
  b.Field("distortion", &CameraBloodEffect::distortion);
  b.Field("bloodShader", &CameraBloodEffect::bloodShader);
  b.Field("hitShowSeconds", &CameraBloodEffect::hitShowSeconds);
  b.Field("floorPoolSize", &CameraBloodEffect::floorPoolSize);
}

// The recipe stored on the cached texture acts as its key, so a new one is made only when the
// field's text changes. An empty recipe gives null, which the caller takes as nothing to set.
lb::TexturePtr CameraBloodEffect::Texture(const std::string& recipe, lb::TexturePtr& cache) const {
  if (recipe.empty()) return nullptr;
  if (!cache || cache->proceduralRecipe != recipe) {
    cache = std::make_shared<lb::Texture>(recipe, 256, 256);
    cache->proceduralRecipe = recipe;
  }
  return cache;
}

void CameraBloodEffect::Start() {
  for (lb::Transform* t = &transform(); t && !health_; t = t->parent())
    health_ = t->gameObject().GetComponent<HealthManager>();
  if (HealthManager* h = health_.get()) lastHealth_ = h->Health;
  // Slot 0 belongs to HitSide::None and stays null; the order of the rest must match the enum,
  // because the side is cast straight to an index.
  for (size_t i = 1; i < sideTextures_.size(); ++i) {
    sideTextures_[i] = std::make_shared<lb::Texture>(kSideRecipes[i], 256, 256);
    sideTextures_[i]->proceduralRecipe = kSideRecipes[i];
  }
  // All the pools share this one material, so a change to it shows on every pool.
  auto material = lb::Material::Create("blood_pool", "Legacy Shaders/Transparent/Diffuse");
  material->SetProceduralTexture("bloodpool");
  material->SetColor(lb::Color(1.0f, 1.0f, 1.0f, 0.95f));
  for (auto& pool : pools_) {
    lb::GameObject* g = engine().CreateGameObject("BloodPool");
    g->AddComponent<lb::MeshFilter>()->SetPrimitive(lb::PrimitiveType::Quad);
    auto* r = g->AddComponent<lb::MeshRenderer>();
    r->SetSharedMaterial(material);
    r->shadowCastingMode = lb::ShadowCastingMode::Off;
    g->SetActive(false);
    pool = g;
  }
}

// Height is dropped, so only the bearing counts. For example, a local offset of (1, 0, 1) gives 45
// degrees, just outside the 40 degree front cone, and so Right; (-1, 0, 0) gives -90 and Left.
HitSide CameraBloodEffect::SideOf(const lb::Transform& view, const lb::Vector3& attacker) {
  lb::Vector3 local = view.InverseTransformDirection(attacker - view.position());
  local.y = 0.0f;
  if (local.sqrMagnitude() < 1e-6f) return HitSide::None;
  const float angle = std::atan2(local.x, local.z) * lb::Mathf::Rad2Deg;  // 0 ahead, +90 right
  if (std::fabs(angle) <= 40.0f) return HitSide::Front;
  if (std::fabs(angle) >= 140.0f) return HitSide::Behind;
  return angle > 0.0f ? HitSide::Right : HitSide::Left;
}

void CameraBloodEffect::ShowHit(const lb::Vector3& attacker) {
  side_ = SideOf(transform(), attacker);
  // A hit from the camera's own position has no bearing; it counts as frontal so that a mark still
  // shows.
  if (side_ == HitSide::None) side_ = HitSide::Front;
  mark_ = 1.0f;
  LayPool();
}

void CameraBloodEffect::LayPool() {
  lb::GameObject* pool = pools_[static_cast<size_t>(poolsLaid_ % kFloorPools)].get();
  if (!pool) return;
  const lb::Transform* body = health_ ? &health_->transform() : &transform();
  poolSeed_ = poolSeed_ * 1664525u + 1013904223u;  // its own numbers: the shared generator's draws stay the game's
  const float turn = static_cast<float>(poolSeed_ >> 8 & 0xffffu) / 65535.0f;
  const lb::Vector3 at = body->position() + lb::Vector3(std::cos(turn * 6.28f), 0.0f, std::sin(turn * 6.28f)) * 0.25f;
  lb::RaycastHit hit;
  // The ray starts half a metre above the body and reaches 2.5 metres below it. With no floor in
  // reach the count stays put, so the next hit tries the same slot.
  if (!engine().Get<lb::PhysicsWorld>().Raycast(at + lb::Vector3(0, 0.5f, 0), lb::Vector3::down(), hit, 3.0f,
                                                lb::LayerMask::All(), lb::QueryTriggerInteraction::Ignore))
    return;
  // Heights cycle through 6, 7, 8 and 9 mm above the floor, so successive overlapping pools don't
  // share a plane and flicker. The 90 degree pitch lays the quad flat.
  pool->transform().SetPositionAndRotation(
      hit.point + lb::Vector3(0.0f, 0.006f + 0.001f * static_cast<float>(poolsLaid_ % 4), 0.0f),
      lb::Quaternion::Euler(90.0f, turn * 360.0f, 0.0f));
  // With the default size of 0.7, pools range from 0.525 to 0.875 across.
  const float size = floorPoolSize * (0.75f + 0.5f * turn);
  pool->transform().SetLocalScale({size, size, 1.0f});
  pool->SetActive(true);
  ++poolsLaid_;
}

void CameraBloodEffect::Update() {
  // The lower bound keeps a zero or negative hitShowSeconds from dividing by zero or making the
  // mark grow.
  mark_ = std::max(0.0f, mark_ - time().deltaTime() / std::max(0.05f, hitShowSeconds));
  HealthManager* h = health_.get();
  if (!h) return;
  // The stored health follows every change, healing included, so a drain of 0.01 or less per frame
  // never counts as a hit.
  if (h->Health < lastHealth_ - 0.01f) {
    // Without her object the hit is placed one unit ahead of the view, which reads as Front.
    const lb::GameObject* her = VelmoraLink::Object();
    ShowHit(her ? her->transform().position() : transform().position() + transform().forward());
  }
  lastHealth_ = h->Health;
}

void CameraBloodEffect::OnRenderImage(lb::Camera& /*camera*/) {
  if (bloodShader.empty()) {
    material = nullptr;  // no shader: the pass is skipped
    return;
  }
  if (!material) material = lb::Material::Create("CameraBlood", bloodShader);
  // While a hit's mark shows, the overlay is that side's red edge; then the lingering blood.
  const bool marked = mark_ > 0.0f && side_ != HitSide::None;
  if (marked)
    material->SetTexture("_BloodTex", sideTextures_[static_cast<size_t>(side_)]);
  else if (lb::TexturePtr t = Texture(bloodTexture, texture_))
    material->SetTexture("_BloodTex", t);
  if (lb::TexturePtr t = Texture(bloodNormalMap, normalMap_)) material->SetTexture("_BloodBump", t);
  material->SetFloat("_Distortion", distortion);
  // The square root holds the edge strong for longer: at half the fade the mark is 0.5 but the
  // strength about 0.71. Heavier lingering blood wins over a fading mark.
  material->SetFloat("_BloodAmount", marked ? std::max(bloodAmount, std::sqrt(mark_)) : bloodAmount);
}
