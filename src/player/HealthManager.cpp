/*
 * Keeps the player's health and derives everything that depends on it. Damage and heal messages
 * only change Health and the blood overlay, while Update draws the consequences once per frame:
 * label, low-health mode, death and the upper limit. Two coroutines run beside it, one fading the
 * blood and one regenerating health, and their handles are kept so that a new hit can restart
 * them. Start must read the player's speeds before low health first overwrites them.
 */
#include "player/HealthManager.h"

#include <cmath>

#include "building/SceneNames.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/PlayerMessages.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/widgets/Text.h"
#include "player/CameraBloodEffect.h"
#include "player/PlayerAudio.h"
#include "player/PlayerConsoleCommands.h"
#include "player/PlayerController.h"
#include "scripts/ScriptManager.h"

namespace {
constexpr float kDeadAt = 0.9f;  // health at or below this is death
constexpr float kBloodPerHit = 0.1f;
constexpr float kPainFadeDelay = 2.0f;  // seconds before the blood starts to fade
}  // namespace

void HealthManager::Reflect(lb::ComponentTypeBuilder<HealthManager>& b) {
  // Health is the one value registered as a save field; Update works out lowHealthMode, isMaximum
  // and death from it again.
  b.SaveField("Health", &HealthManager::Health);
  b.Field("maximumHealth", &HealthManager::maximumHealth);
  b.Field("lowHealth", &HealthManager::lowHealth);
  b.Field("maxRegenerateHealth", &HealthManager::maxRegenerateHealth);
  b.Field("lowHealthSettings", &HealthManager::lowHealthSettings);
  b.Field("lowWalkSpeed", &HealthManager::lowWalkSpeed);
  b.Field("lowRunSpeed", &HealthManager::lowRunSpeed);
  b.Field("regeneration", &HealthManager::regeneration);
  b.Field("regenerationSpeed", &HealthManager::regenerationSpeed);
  b.Field("timeWaitAfterDamage", &HealthManager::timeWaitAfterDamage);
  b.Field("painStopTime", &HealthManager::painStopTime);
  b.Field("maxPainAmount", &HealthManager::maxPainAmount);
  b.Field("DamageSounds", &HealthManager::DamageSounds);
  b.Field("Volume", &HealthManager::Volume);
  b.Field("HealthColor", &HealthManager::HealthColor);
  b.Field("LowHealthColor", &HealthManager::LowHealthColor);
  b.Message(player_msg::ApplyDamage, &HealthManager::ApplyDamage);
  b.Message(player_msg::ApplyHeal, &HealthManager::ApplyHeal);
  b.Message(player_msg::Kill, &HealthManager::Kill);
}

void HealthManager::Awake() {
  if (!bloodEffect) {
    if (lb::GameObject* cam = engine().FindWithTag(scene_tag::MainCamera))
      bloodEffect = cam->GetComponent<CameraBloodEffect>();
  }
  if (!player) player = gameObject().GetComponent<PlayerController>();
  rand.seed(engine().random().NextSeed());
}

void HealthManager::Start() {
  gameManager = GameManagerInterface::instance;
  CurColor = HealthColor;
  if (gameManager && !HealthText) HealthText = gameManager->HealthText;
  SetBlood(0.0f);
  if (player) {
    // These are the speeds given back when low health ends, so they must be taken while the player
    // still has his normal ones.
    normalWalk = player->walkSpeed;
    normalRun = player->runSpeed;
  }
}

// The single place that writes bloodAmount_. The private copy keeps the fade and the low-health
// test working without a camera effect.
void HealthManager::SetBlood(float amount) {
  bloodAmount_ = amount;
  if (bloodEffect) bloodEffect->bloodAmount = amount;
}

std::string HealthManager::HealthLabel() const {
  // nearbyint rounds halves to even under the default rounding mode.
  return std::to_string(static_cast<long long>(std::nearbyint(Health)));
}

// ---------------------------------------------------------------- damage and healing

void HealthManager::ApplyDamage(float damage) {
  if (Health <= 0.0f || player_cvars::cvar_god.value()) return;
  // May go below zero; the death branch in Update brings it back to 0 through Kill.
  Health -= damage;
  if (!DamageSounds.empty()) {
    std::uniform_int_distribution<std::size_t> pick(0, DamageSounds.size() - 1);
    PlayerAudio::PlayOneShot(PlayerAudio::SourceOn(gameObject()), DamageSounds[pick(rand)], Volume);
  }
  // Each hit starts the regeneration pause from the beginning.
  if (regeneration) RestartRegeneration();
  if (Health > lowHealth) {
    // Three quick hits from a clear view give about 0.3, and the fade begins two seconds after the
    // last of them.
    SetBlood(std::min(maxPainAmount, bloodAmount_ + kBloodPerHit));
    RestartPainFade(kPainFadeDelay);
  } else {
    // The fade must stop first, or its next frame would lower the overlay that low health holds at
    // maxPainAmount.
    CancelPainFade();
    EnterLowHealth();
  }
}

void HealthManager::EnterLowHealth() {
  SetBlood(maxPainAmount);
  if (lowHealthSettings && player) {
    player->walkSpeed = lowWalkSpeed;
    player->runSpeed = lowRunSpeed;
  }
  lowHealthMode = true;
}

// The sum is not limited here: 190 plus 25 stays 215 until Update cuts it to a maximum of 200.
// Health at or below zero is left alone, so a heal cannot revive the player.
void HealthManager::ApplyHeal(float heal) {
  if (isMaximum) {
    if (gameManager) gameManager->WarningMessage("You have maximum health");
    return;
  }
  if (Health > 0.0f) Health += heal;
}

void HealthManager::Kill() {
  // Update returns at once when this is set, so the final sequence is sent only when Update itself
  // called Kill.
  isDead = true;
  Health = 0.0f;
  if (player) {
    player->controllable = false;
    if (player->controller) player->controller->SetEnabled(false);
  }
}

// ---------------------------------------------------------------- routines

void HealthManager::RestartPainFade(float delay) {
  CancelPainFade();
  painRoutine_ = StartCoroutine(PainFade(delay));
}

void HealthManager::CancelPainFade() {
  if (painRoutine_) StopCoroutine(painRoutine_);
  // The handle is emptied so that a later cancel does not stop the same routine twice.
  painRoutine_ = {};
}

void HealthManager::RestartRegeneration() {
  if (regenRoutine_) StopCoroutine(regenRoutine_);
  regenRoutine_ = StartCoroutine(Regenerate());
}

lb::Routine HealthManager::PainFade(float delay) {
  co_await lb::WaitForSeconds{delay};
  // Read after the delay, so the fade starts from the overlay as it is then.
  const float start = bloodAmount_;
  const float length = painStopTime * 10.0f;
  float t = 0.0f;
  while (t < 1.0f) {
    // With painStopTime at 0.5 the fade lasts 5 s, so 2.5 s in, t is 0.5 and half the blood is
    // left. A length of zero or less finishes in one step instead of dividing by it.
    t = length > 0.0f ? t + time().deltaTime() / length : 1.0f;
    SetBlood(lb::Mathf::Lerp(start, 0.0f, t));
    co_await lb::NextFrame{};
  }
}

lb::Routine HealthManager::Regenerate() {
  co_await lb::WaitForSeconds{timeWaitAfterDamage};
  // At 1 health per second, 70 needs about 30 s to pass a limit of 100. Health already above the
  // limit ends the routine without adding anything.
  while (Health <= maxRegenerateHealth) {
    Health += time().deltaTime() * regenerationSpeed;
    co_await lb::NextFrame{};
  }
}

// ---------------------------------------------------------------- per frame

void HealthManager::Update() {
  if (isDead) return;
  if (HealthText) {
    HealthText->text = HealthLabel();
    HealthText->color = CurColor;
  }
  // Shifts the cosine into the range 0 to 1; at 6 radians per second one pulse takes a little over
  // a second.
  const float pulse = 0.5f * std::cos(6.0f * static_cast<float>(time().time)) + 0.5f;
  if (Health <= lowHealth) {
    CurColor = lb::Color::Lerp(CurColor, LowHealthColor, pulse);
    // Catches health that became low without ApplyDamage, for instance by a direct write to
    // Health.
    if (!lowHealthMode && bloodAmount_ != maxPainAmount) {
      CancelPainFade();
      EnterLowHealth();
    }
  } else if (lowHealthMode) {
    // Recovery runs once, since lowHealthMode is cleared below: the held blood starts its delayed
    // fade and the normal speeds return.
    RestartPainFade(kPainFadeDelay);
    CurColor = lb::Color::Lerp(CurColor, HealthColor, pulse);
    if (lowHealthSettings && player) {
      player->walkSpeed = normalWalk;
      player->runSpeed = normalRun;
    }
    lowHealthMode = false;
  }

  if (Health <= kDeadAt) {
    // Comes before the messages and sets isDead, so later frames return early and the sequence is
    // sent once.
    Kill();
    // Her last stab and the rig's final-death sequence, which ends in the death screen.
    if (player) {
      if (lb::GameObject* stalker = player->Stalker()) stalker->SendMessage(stalker_msg::PlayFinalMurderAnimation);
      player->TellRig(player_msg::PlayFinalDeathAnimation);
    }
  }
  // Runs after the frame's other changes; ApplyHeal relies on the isMaximum set here until the
  // next frame.
  if (Health >= maximumHealth) {
    Health = maximumHealth;
    isMaximum = true;
  } else {
    isMaximum = false;
  }
}
