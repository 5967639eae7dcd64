#pragma once
// Full-screen blood overlay on the main camera. Each time the camera's image is drawn, and while
// a shader is named, the overlay material (made on first use from `bloodShader`) takes the
// textures "_BloodTex" / "_BloodBump" and the floats "_Distortion" and "_BloodAmount"
// (0 = no blood, 1 = full). HealthManager drives `bloodAmount`. Textures are named by their
// procedural recipe (empty: not set).
//
// Every hit the player takes (his health drops) also shows where it came from and leaves blood
// behind: for `hitShowSeconds` the overlay is a ragged red edge on the side of the screen she
// stood on (left, right, in front, behind, from her position against the view), fading out, and a
// pool of blood is laid on the floor under him (a ring of `kFloorPools` decals made at start-up,
// the oldest reused). One ray per hit; nothing is allocated per frame.
#include <array>
#include <string>

#include "platform/core/Object.h"
#include "platform/render/ImageEffect.h"

namespace lb {
class GameObject;
}
class HealthManager;

enum class HitSide { None, Left, Right, Front, Behind };

class CameraBloodEffect : public lb::ImageEffect {
  LB_COMPONENT(CameraBloodEffect)

 public:
  static constexpr int kFloorPools = 12;
  static void Reflect(lb::ComponentTypeBuilder<CameraBloodEffect>& b);
  std::string bloodTexture = "blood";
  std::string bloodNormalMap;
  float bloodAmount = 0.0f;
  float distortion = 1.0f;
  std::string bloodShader = "CameraBlood";
  float hitShowSeconds = 1.4f;  // the side mark's fade
  float floorPoolSize = 0.7f;   // metres across

  // The side of the last hit and how much of its mark still shows (1 just struck .. 0 gone).
  HitSide lastHitSide() const { return side_; }
  float hitMark() const { return mark_; }
  int floorPoolsLaid() const { return poolsLaid_; }
  // Shows a hit from `attacker` (a world position): the side mark and a pool on the floor.
  void ShowHit(const lb::Vector3& attacker);
  // Which side of the view `attacker` stands on (None when it is where the camera is).
  static HitSide SideOf(const lb::Transform& view, const lb::Vector3& attacker);

  void Start() override;
  void Update() override;
  void OnRenderImage(lb::Camera& camera) override;

 private:
  lb::TexturePtr Texture(const std::string& recipe, lb::TexturePtr& cache) const;
  void LayPool();
  lb::TexturePtr texture_;
  lb::TexturePtr normalMap_;
  std::array<lb::TexturePtr, 5> sideTextures_;
  lb::Ref<HealthManager> health_;
  float lastHealth_ = 0.0f;
  HitSide side_ = HitSide::None;
  float mark_ = 0.0f;
  std::array<lb::Ref<lb::GameObject>, kFloorPools> pools_;
  int poolsLaid_ = 0;
  unsigned poolSeed_ = 0x2545f491u;
};
