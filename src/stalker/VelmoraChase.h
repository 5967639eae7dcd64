#pragma once
// What she does once she has found the player: closing in (FoundYou, Attacking), creeping up
// behind him (ScarePlayer), shoving him down and taking the key he drops (PushPlayerDown), the
// enraged chase that ends in a neck break (Kill), the two harassments of a player inside a room
// (slamming the room's door into him: Harrass, WaitForPlayer, SlamTheDoor; the in-room chase:
// RoomChase) and the ambush inside his room (Ambushing). Also her two attacks, the knife slice and
// the held stab the player can tear free from, and what the player and the doors call when they
// provoke her (GetAngry, SlamOnPlayerFace).
//
// Lives on her root beside VelmoraController and installs itself on the controller's `chase` and
// `chaseStates` at creation. The state table (VelmoraStates.h) runs the handlers inside her
// physics step, while there is a player; the stab is a routine stepped
// once per frame. Every attack ends in Dialogue with a laugh and gives the player 5 s before the
// next (0 after a door slam). Metres, seconds, degrees.
//
// Files: VelmoraChase.cpp (entry points, attacks, the neck break, messages),
// VelmoraChase_States.cpp (the state handlers).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "stalker/VelmoraAttackTimeline.h"
#include "stalker/VelmoraHooks.h"

class AIInteractibleObject;
class AIRoom;
class PlayerInterface;
class VelmoraAI;
class VelmoraController;
class VelmoraMoodController;

class VelmoraChase : public lb::Component, public VelmoraChaseHooks {
  LB_COMPONENT(VelmoraChase)

 public:
  static constexpr float kCloseAttackRange = 2.0f;  // the hit, the push and the neck break
  static constexpr float kKillRange = 3.0f;         // the enraged chase breaks the neck from here
  static constexpr float kHitDamage = 10.0f;
  static constexpr float kInstaKillDamage = 100.0f;
  static constexpr float kAttackPause = 5.0f;      // seconds between attacks
  static constexpr float kSliceSeconds = 0.25f;    // the slice's own countdown
  static constexpr float kSliceStopAfter = 0.26f;  // the slice ends by itself after this
  static constexpr float kStabFirstDelay = 0.2f;
  static constexpr float kStabHitDelay = 0.4f;
  static constexpr float kPushSeconds = 0.35f;
  // The raise before a slice, the pull back before a push, the lunge before the neck break: the
  // blow lands this long after she starts it (the stab's own delay, kStabHitDelay, is its wind-up).
  static constexpr float kWindupSeconds = 0.45f;
  static constexpr float kSlamReach = 4.0f;       // a door she slams knocks down a player this close
  static constexpr float kScareSeconds = 20.0f;   // she waits behind an unaware player at most this long
  static constexpr float kRunAwaySeconds = 5.0f;  // running off within 4 m for longer gets a slice
  static constexpr float kKeyInHandRange = 5.0f;  // a key taken in hand this close angers her

  lb::Ref<VelmoraController> controller;
  lb::Ref<VelmoraAI> ai;
  std::string animationPicked;  // the slice's trigger, empty when none
  bool doorInteractedForHarrass = false;
  float waitingToCloseTheDoor = 0.0f;
  lb::Ref<AIRoom> harrassRoom;       // the room of the harassment under way
  bool enraged = false;              // her rage has begun (set once, by EnrageVelmora)
  bool isInstaKill = false;          // the player hid in a locker before her eyes: the next hit kills
  bool breakNeck = false;            // the neck break has begun
  float scareTimer = 0.0f;           // seconds left of her wait behind an unaware player
  float runningTimeAtBack = 0.0f;    // seconds the player has run off while she creeps up
  float attackCoolDownTimer = 0.0f;  // the slice's own countdown
  float kickingTime = 0.25f;         // the door slam's kick, seconds
  float waitingToPushPlayer = 0.35f;
  // Her blow and her pace between blows (the constants above, unless a difficulty changes them).
  float hitDamage = kHitDamage, instaKillDamage = kInstaKillDamage, attackPause = kAttackPause,
        stabHitDelay = kStabHitDelay;
  VelmoraAttackTimeline attack;  // the blow under way (wind-up, strike, recovery)
  // The blood of a hit: an inactive template a hit copies and shows (SpawnBloodFx). The blood's
  // look (on screen and on the floor) belongs to the template; the rig that builds it sets this.
  lb::Ref<lb::GameObject> bloodFx;
  // Diagnostics: attacks carried out, and the blood effects asked for.
  int slices = 0, stabs = 0, hits = 0, pushes = 0, neckBreaks = 0, doorSlamsOnPlayer = 0, bloodSpawned = 0;

  static void Reflect(lb::ComponentTypeBuilder<VelmoraChase>& b);
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  // --- hooks ---
  void EnrageVelmora(VelmoraController& she) override;
  bool CheckIfCanHarrass(const VelmoraController& she) const override;
  void HarrassPlayer(VelmoraController& she, AIRoom* room) override;

  // A player to close in on: the chase states run only then.
  bool HasPlayer() const { return Player() != nullptr; }
  bool IsBreakingNeck() const override { return breakNeck; }

  // --- entry points ---
  void GetAngry();
  void SlamOnPlayerFace();
  void PlayNeckBreakAnimation();
  void PlayFinalMurderAnimation();
  void PlayKillThreat();
  void PlayRandomLaughForce();
  // The blood of a hit: a shown copy of `bloodFx` at the template's place (see bloodFx).
  void SpawnBloodFx();
  // The power came back: while she creeps up on the player she attacks, otherwise she turns to
  // where he is now (a forced alert).
  void PowerRestored();
  // A wrong keypad code while she creeps up on the player: she attacks.
  void AttackFromScare();

  // --- start helpers ---
  void PushPlayerDown();
  bool CheckIfCanAmbush() const;
  void WaitForAmbush();
  void NowWaitOutSideRoom();
  void WaitForDoorInteract(int side);

  // --- attacks ---
  void AttackPlayer(bool isSlice);
  void SliceAtPlayer(bool isStopped);
  void StopSliceAttack(bool stopAgent);
  void AttackingPlayer();
  void BreakNeck(float stoppingDistance);
  bool StabUnderWay() const { return stabbing_; }
  // The held stab at once, wherever she stands (the console's `qte`); false while one runs or
  // the player is down or dead.
  bool StartStab();

 private:
  friend class VelmoraStates;
  // Enter steps: the creep-up's wait and run to his back, the rage's run at him.
  void EnterScarePlayer(VelmoraController& she);
  void EnterKill(VelmoraController& she);
  // The state handlers (VelmoraChase_States.cpp).
  void FoundYouState();
  void AttackingState();
  void KillState();
  void ScarePlayerState();
  void ScareBehindPlayer(bool inLocker);
  void PushPlayerDownState();
  void RoomChaseState();
  void HarrassState();
  void WaitForPlayerState();
  void SlamTheDoorState();
  void AmbushingState();

  // Common steps.
  bool LockerProbe();
  bool DoorProbe();
  void CloseIn();
  void AttackStart(std::string_view why);
  void EndAttack(AIState after, float pause, std::string_view why);
  void CloseAttack(bool allowPush);
  void ScareFromBehindAgain(std::string_view why);
  void FaceAwayFromDoor(const AIInteractibleObject& door);

  // Questions.
  PlayerInterface* Player() const;
  VelmoraMoodController* Mood() const;
  float PlayerDistance() const;
  bool PlayerVisible() const;
  bool PlayerLookingAtHer() const;
  bool PervertPosition() const;
  AIRoom* HerRoom() const;
  AIInteractibleObject* MainDoor(const AIRoom* room) const;
  float DeltaTime() const;
  void SetDeathCause(const char* cause) const;
  void TellPlayer(const lb::MessageDef<void>& message) const;

  lb::Routine StabRoutine();
  // The blow whose wind-up just ended lands: the slice's cut, the push's fall, the neck break.
  void LandBlow();

  bool stabbing_ = false;
  float sliceStopIn_ = 0.0f;  // the scheduled end of a slice, seconds; 0 when none
};
