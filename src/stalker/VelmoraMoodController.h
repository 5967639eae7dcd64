#pragma once
// Her temper and the cooldowns of what she may do next: how many anger outbursts she has had, the
// temporary anger after each, whether she slices or stabs, whether she may shove the player from
// the front or from behind and steal the key he drops, when she may harass him again and when she
// may go and cut the power. Most answers grow with the player's progress as the key director
// counts it (locked class-room doors opened with their keys): the further he gets, the more
// dangerous she is.
//
// Lives on her root beside VelmoraController and installs itself on the controller's `mood` at
// creation (and takes itself off when it goes). Its timers run every physics step. Seconds and
// metres throughout; "exactly 0" cooldowns are snapped to 0 when they run out, so the equality
// tests below are safe.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Json.h"
#include "stalker/VelmoraHooks.h"

namespace lb {
class Collider;
}

class AIRoom;
class Electricity;
class PlayerInterface;
class VelmoraAI;
class VelmoraController;

enum class VelmoraMood { Passive = 0, Angry = 1 };

class VelmoraMoodController : public lb::Component, public VelmoraMoodHooks {
  LB_COMPONENT(VelmoraMoodController)

 public:
  static constexpr int kEnragedAfter = 4;            // outbursts; one more and she is enraged for good
  static constexpr float kTempAngerSeconds = 20.0f;  // after each outburst
  static constexpr float kDoorWindowSeconds = 3.0f;  // a second door heard inside it angers her
  static constexpr float kDoorHearingRange = 5.0f;   // doors farther from the player do not count
  static constexpr float kRunningSpeed = 6.0f;       // the player moves faster than this: running
  static constexpr float kStealModeRunSeconds = 150.0f;
  static constexpr float kPushBackCooldown = 20.0f;
  static constexpr float kPushFromFrontHealth = 40.0f;
  static constexpr float kPowerCooldownAfterCut = 50.0f;

  VelmoraMood mood = VelmoraMood::Passive;  // declared, not read
  lb::Ref<VelmoraAI> ai;
  lb::Ref<VelmoraController> controller;

  float pushBackPlayerCooldown = 0.0f;
  float HarrassPlayerCooldown = 60.0f;        // the door-slam harassment
  float HarrassPlayerSecondCooldown = 30.0f;  // the hide-and-seek harassment
  float AmbushPlayerCooldown = 0.0f;          // counts down; nothing reads it
  // Counted only on the steps on which she asks CanGoToPowerRoom while the player is in a lit
  // class room (so it is mutable: the question itself spends it).
  mutable float PowerShutDownCoolDown = 40.0f;
  int angerLevel = 0;
  float lastTimeDoorOpenOrClosed = 0.0f;
  float playerRunTimer = 0.0f;
  float tempAnger = 0.0f;
  bool isAmbushing = false;  // scene value: she always slices
  bool activateStealMode = false;
  int numberOfTimePushedDown = 0;
  bool doorTriggered = false;
  // The outbursts before the last one and the anger after each (the constants, unless a difficulty changes them).
  int enragedAfter = kEnragedAfter;
  float tempAngerSeconds = kTempAngerSeconds;

  static void Reflect(lb::ComponentTypeBuilder<VelmoraMoodController>& b);
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // --- questions ---
  bool IsEnraged() const override { return angerLevel > enragedAfter; }
  bool IsUpset() const override { return IsEnraged(); }
  int AngerLevel() const override { return angerLevel; }
  bool IsAngry() const { return KeyDoorsUnlockedAtLeast(1); }
  bool KeyDoorsUnlockedAtLeast(int count) const override;
  bool CanHarrassPlayer() const { return HarrassPlayerCooldown == 0.0f; }
  bool CanSecondHarrassPlayer() const { return HarrassPlayerSecondCooldown == 0.0f; }
  bool CanPushFromFront() const;
  // Both push questions start the push cooldown when they answer true, whether or not the push
  // is carried out.
  bool CanPushFromBehind();
  bool CanPushFromBehindWithOutLooking();
  // Asked right after a push has been counted.
  bool CanStealKey() const;
  bool CanGoToPowerRoom() const override;

  // --- changes ---
  // Asks for her angry line; the anger only rises when that line can play (no other line is
  // playing).
  void IncreaseAnger() override;
  // One more outburst: a level and the temporary anger.
  void IncreaseAngerNumber() override;
  void TriggerDoorOpenCloseEvent();
  void SetPowerShutDownCoolDown(float seconds) override { PowerShutDownCoolDown = seconds; }

  // The dump's "mood": anger and cooldowns.
  lb::Json Dump() const;
  void Report(lb::Json& stalker) const override { stalker["mood"] = Dump(); }

  // What one physics step of `dt` seconds does (FixedUpdate calls it; public for tests).
  void Tick(float dt);

 private:
  PlayerInterface* Player() const;
  bool PlayerHoldsKey() const;
  bool RoomBehindPlayer() const;

  lb::Ref<Electricity> power_;
  mutable std::vector<lb::Collider*> hits_;     // the fall-room probe's scratch
  mutable const AIRoom* loggedRoom_ = nullptr;  // the room CanGoToPowerRoom last wrote about
};
