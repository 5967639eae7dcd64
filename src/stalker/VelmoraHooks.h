#pragma once
// Where her hunt hands over to the systems built on top of it: her mood (temper, errands it
// allows, the key director's count), her voice and sounds, and her errands and chase entries
// (doors, lockers, counting, harassment, rage). The controller calls these at the moments her
// hunt reaches them. Each interface comes with a default that states what she does while that
// system is not in the scene; a later system derives from the interface and installs itself on
// her controller (VelmoraController::mood / voice / errands / chase), living on her object so it dies
// with her.
#include <string_view>

#include "stalker/VelmoraTypes.h"

class AIInteractibleObject;
class AIRoom;
class VelmoraController;

// The lines and sounds her hunt asks for.
enum class VelmoraLine { HeyYou, FoundYou, DontHide, FullCrazy, FullLaugh, RandomLaugh, DetectedSound };
std::string_view VelmoraLineName(VelmoraLine line);

class VelmoraMoodHooks {
 public:
  virtual ~VelmoraMoodHooks() = default;
  // Without a mood she never rages.
  virtual bool IsEnraged() const { return false; }
  // Without a mood she never leaves the hunt to cut the power.
  virtual bool CanGoToPowerRoom() const { return false; }
  // At least `count` locked class-room doors have been opened with their keys. Without the key
  // director in reach no locked door counts as opened.
  virtual bool KeyDoorsUnlockedAtLeast(int /*count*/) const { return false; }
  // Upset, she works doors roughly. Without a mood she never is.
  virtual bool IsUpset() const { return false; }
  // One anger outburst asked for (boxed in at a door, two doors heard close by). Without a mood
  // her temper never rises.
  virtual void IncreaseAnger() {}
  // She has just cut the power: the power errand waits its cooldown again.
  virtual void PowerWasCut() {}

  static VelmoraMoodHooks& Defaults();
};

class VelmoraVoiceHooks {
 public:
  virtual ~VelmoraVoiceHooks() = default;
  // Without a voice no line is ever playing.
  virtual bool IsLinePlaying() const { return false; }
  // Without a voice the line is only counted and logged (info: "voice line <name>, not voiced").
  // `force` plays it over a line already playing.
  virtual void Play(VelmoraLine line, bool force);

  // Counts of what the hunt asked for, by line; for the dump and tests of the hunt alone.
  int requested[7] = {};
  VelmoraLine lastLine = VelmoraLine::HeyYou;
  int totalRequested = 0;
};

class VelmoraErrandHooks {
 public:
  virtual ~VelmoraErrandHooks() = default;
  // Her first active step. Without the counting errand she marks the counting done and hunts
  // at once from where she stands.
  virtual void GoToCountAndSeek(VelmoraController& she);
  // Without door errands no door is one she can work: she walks on through open doorways.
  virtual bool IsDoorCanBeInteracted(const AIInteractibleObject& /*door*/) const { return false; }
  virtual void RunDoorCheckUp(VelmoraController& she, AIInteractibleObject& door);
  // Without locker errands a locker she saw the player enter is only logged.
  virtual void RunLockUpCheckUp(VelmoraController& she, AIInteractibleObject& locker);

  static VelmoraErrandHooks& Defaults();
};

// Her rage and her harassment from a stalk point.
class VelmoraChaseHooks {
 public:
  virtual ~VelmoraChaseHooks() = default;
  // Without the chase she has no rage to enter (never asked: the default mood never rages).
  virtual void EnrageVelmora(VelmoraController& she);
  // Without the harassment she never harasses from a stalk point.
  virtual bool CheckIfCanHarrass(const VelmoraController& /*she*/) const { return false; }
  virtual void HarrassPlayer(VelmoraController& she, AIRoom* room);
  // One physics step of a chase, attack or harassment state (FoundYou, Attacking, Kill,
  // ScarePlayer, PushPlayerDown, RoomChase, Harrass, WaitForPlayer, SlamTheDoor, Ambushing).
  // False when `state` is none of them; without the chase she waits in them.
  virtual bool RunState(VelmoraController& /*she*/, AIState /*state*/) { return false; }

  static VelmoraChaseHooks& Defaults();
};
