#pragma once
// The player's health (0..maximumHealth, 100 at start): damage and healing, the number on the HUD,
// the blood overlay that fades after each hit, the low-health mode that slows the player, optional
// regeneration after a pause, and the death sequence once health runs out (at or below 0.9).
// Lives on the player root beside PlayerController.
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

namespace lb {
class Text;
class AudioClip;
}  // namespace lb

class CameraBloodEffect;
class GameManagerInterface;
class PlayerController;
class ScriptManager;

class HealthManager : public lb::Component {
  LB_COMPONENT(HealthManager)

 public:
  static void Reflect(lb::ComponentTypeBuilder<HealthManager>& b);

  lb::Ref<ScriptManager> scriptManager;
  lb::Ref<GameManagerInterface> gameManager;
  lb::Ref<CameraBloodEffect> bloodEffect;
  lb::Ref<PlayerController> player;
  std::mt19937 rand;

  float Health = 100.0f;
  float maximumHealth = 200.0f;
  float lowHealth = 15.0f;
  float maxRegenerateHealth = 100.0f;
  bool lowHealthSettings = false;
  float lowWalkSpeed = 2.0f;
  float lowRunSpeed = 3.0f;
  float normalWalk = 0.0f;
  float normalRun = 0.0f;
  bool regeneration = false;
  float regenerationSpeed = 1.0f;    // health per second
  float timeWaitAfterDamage = 5.0f;  // seconds
  float painStopTime = 0.5f;         // a full blood fade lasts 10 * painStopTime seconds
  float maxPainAmount = 1.0f;
  std::vector<std::string> DamageSounds;  // clip names; one plays at random per hit
  float Volume = 1.0f;
  lb::Color HealthColor = lb::Color::white();  // full-intensity white
  lb::Color LowHealthColor{0.9f, 0.0f, 0.0f, 1.0f};
  lb::Ref<lb::Text> HealthText;
  lb::Color CurColor = lb::Color::white();
  bool lowHealthMode = false;
  bool isMaximum = false;
  bool isDead = false;

  void ApplyDamage(float damage);
  void ApplyHeal(float heal);
  // Dies at once without the death sequence (the neck-break sequence shows its own).
  void Kill();
  // Blood overlay amount (0 = none); mirrored into the camera's CameraBloodEffect when present.
  float bloodAmount() const { return bloodAmount_; }
  // The health text as the HUD shows it: rounded to the nearest whole number, halves to even.
  std::string HealthLabel() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetBlood(float amount);
  void RestartPainFade(float delay);
  void CancelPainFade();
  void RestartRegeneration();
  void EnterLowHealth();
  lb::Routine PainFade(float delay);
  lb::Routine Regenerate();

  float bloodAmount_ = 0.0f;
  lb::RoutineHandle painRoutine_;
  lb::RoutineHandle regenRoutine_;
};
