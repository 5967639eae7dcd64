#pragma once
// A zombie's health and its body. At creation it caches every rigid body and collider under
// `Hips` (the limbs); at start the rag doll is off and every limb becomes a body part (NPCBodyPart,
// tagged `FleshTag`), so a shot on any limb lands here. At 0 health the death clip buckles it
// for `deathClipSeconds`, then the rag doll takes over from that pose: every limb is lifted out of
// the skeleton where it stands, joined to its parent limb by the rag doll's hinges, and falls.
// Once it has come to rest the bodies and hinges are removed and the limbs lie as plain colliders.
// Cost per frame: nothing once at rest.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"

namespace lb {
class Collider;
class Rigidbody;
class Transform;
}  // namespace lb
class NPCBodyPart;
class ZombieBehaviour;

class NPCHealth : public lb::Component {
  LB_COMPONENT(NPCHealth)

 public:
  static void Reflect(lb::ComponentTypeBuilder<NPCHealth>& b);

  lb::Ref<lb::Transform> Hips;
  std::string FleshTag = "Flesh";
  int Health = 100;
  std::string HtAudio = "Zombie_Hurt";
  std::vector<lb::Ref<lb::Rigidbody>> RigidbodyCache;  // empty refs once the heap is frozen
  std::vector<lb::Ref<lb::Transform>> LimbCache;       // the limbs' transforms, in the same order
  std::vector<lb::Ref<lb::Collider>> ColliderCache;
  lb::Ref<ZombieBehaviour> ai;
  bool damageTaken = false;
  float deathClipSeconds = 0.3f;
  bool ragdoll = false;  // the rag doll is on
  int hitsTaken = 0;
  // The limb the last hit struck and its frame: the limbs above it let that hit pass.
  lb::Ref<NPCBodyPart> lastHitPart;
  long long lastHitFrame = -1;

  static constexpr float kRestSpeed = 0.25f;  // m/s: a limb slower than this is at rest
  static constexpr float kRestSpin = 0.8f;    // rad/s
  static constexpr float kRestSeconds = 0.5f;
  static constexpr float kTrunkRestSeconds = 1.0f;
  static constexpr float kMinFallSeconds = 2.0f;
  static constexpr float kFallBack = 3.0f;  // m/s per metre above the hips the trunk is thrown back

  void Damage(int damage);
  void Ragdoll(bool enabled);
  // The heap has come to rest (every limb slept; it then lies frozen as plain colliders).
  bool RagdollAsleep() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Detach();
  void SettleRagdoll(float dt);
  void Freeze();
  static bool AtRest(const lb::Rigidbody& body);
  float deadFor_ = -1.0f;  // seconds since health reached 0
  bool detached_ = false;
  float restFor_ = 0.0f;       // seconds every limb has been at rest
  float trunkRestFor_ = 0.0f;  // seconds the hips have been at rest
  float fallenFor_ = 0.0f;     // seconds since the rag doll came on
  bool asleep_ = false;
};
