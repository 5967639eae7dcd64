#pragma once
// Where her hunt hands over to the systems built on top of it: her mood (temper, errands it
// allows, the key director's count), her voice and sounds, and her errands and chase entries
// (doors, lockers, counting, harassment, rage). The controller calls these at the moments her
// hunt reaches them. Each interface comes with a default that states what she does while that
// system is not in the scene; a later system derives from the interface and installs itself on
// her controller (VelmoraController::mood / voice / errands / chase), living on her object so it dies
// with her.
#include <string_view>

#include "platform/storage/Json.h"
#include "stalker/VelmoraTypes.h"

class AIInteractibleObject;
class AIRoom;
class VelmoraController;

// The lines and sounds her hunt, her errands, her chase and her capture sequences ask for. The
// counting and the anger outbursts take a number and have their own calls below.
enum class VelmoraLine {
  HeyYou,
  FoundYou,
  DontHide,
  FullCrazy,
  FullLaugh,
  RandomLaugh,
  DetectedSound,
  NotHere,          // an empty locker
  There,            // working a door
  AreYouInTheRoom,  // at the door of a room she has not searched yet
  RandomSurprise,   // a gasp
  FullThreat,       // a threat with her body's threat gesture
  IWillKillYou,     // the start of the neck break
  FinalKillingSound,
  NotAllow,
};
inline constexpr int kVelmoraLineCount = 15;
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
  // Without a mood she is never upset (she walks to doors and works them gently).
  virtual bool IsUpset() const { return false; }
  // Boxed in at a door, or two doors heard: her outburst (the voice's PlayAngryVoice). Without a
  // mood nothing rises.
  virtual void IncreaseAnger() {}
  // Her angry line was spoken: one more outburst. Without a mood nothing rises.
  virtual void IncreaseAngerNumber() {}
  // Her outbursts so far (0 and up). Without a mood she is never angry.
  virtual int AngerLevel() const { return 0; }
  // Her power cut is done: the next one waits `seconds`. Without a mood nothing waits.
  virtual void SetPowerShutDownCoolDown(float /*seconds*/) {}
  // Adds her mood to her dump ("stalker"). Without a mood: nothing.
  virtual void Report(lb::Json& /*stalker*/) const {}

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
  // Count line `index` (0 for "one" .. 9 for "ten") of her counting at the start. Without a voice
  // it is counted and logged like Play.
  virtual void PlayCounting(int index);
  // An anger outburst for anger `level` (0 and up); `forced` plays it over a line already playing.
  // Once spoken it raises her mood's anger (VelmoraMoodHooks::IncreaseAngerNumber). Without a voice
  // it is counted and logged, and nothing is spoken, so nothing rises.
  virtual void PlayAngryVoice(int level, bool forced);
  // The text of the line playing ("" when none or a wordless sound), and whether its subtitle is on
  // screen; for the dump.
  virtual std::string_view SpokenText() const { return {}; }
  virtual bool SubtitleShown() const { return false; }

  // Counts of what the hunt asked for, by line; for the dump and tests of the hunt alone.
  int requested[kVelmoraLineCount] = {};
  int countingRequested = 0;
  VelmoraLine lastLine = VelmoraLine::HeyYou;
  int totalRequested = 0;
  // What she actually said (a voice drops requests while another line plays or a cooldown runs);
  // without a voice nothing is said.
  int spoken[kVelmoraLineCount] = {};
  int angrySpoken = 0;
  int countingSpoken = 0;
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
  // Without switch errands no light is one she turns off, and the asks below are only logged.
  virtual bool IsSwitchCanBeInteracted(const AIRoom* /*room*/) { return false; }
  virtual void RunSwitchOffLights(VelmoraController& she, AIInteractibleObject& lightSwitch);
  virtual void RunPowerShutDown(VelmoraController& she, AIInteractibleObject& powerSwitch);
  virtual void HideInsideLockerCurrentRoom(VelmoraController& she);
  virtual void WaitForAmbushInsideRoom(VelmoraController& she);
  // She has shoved the player and takes the key he dropped (his lastDroppedKey) to hide it.
  // Without key errands the key stays where it fell.
  virtual void TakeDroppedKey(VelmoraController& she);
  // The state an interaction returns to (the state she was in when it began); Idle without errands.
  virtual AIState ReturnState() const { return AIState::Idle; }
  // Adds the errands' members to her dump ("stalker"). Without errands: nothing.
  virtual void Report(lb::Json& /*stalker*/) const {}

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
  // Without the chase she never breaks the player's neck.
  virtual bool IsBreakingNeck() const { return false; }

  static VelmoraChaseHooks& Defaults();
};
