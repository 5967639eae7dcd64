#pragma once
// The stalker's enumerations: her behaviour state, the locomotion pose last asked of her body,
// her errand and her attack kind. Values are stored by their integer in saves and the dump's
// history, so they never change. Each state's name comes from one table next to the enum.
#include <array>
#include <string_view>

// Behaviour state. Idle before start-up; Searching is the default hunt. Chasing, Waiting,
// KnockedOut and Hiding are declared and never entered.
enum class AIState {
  Idle = 0,
  FindingSpot = 1,
  Chasing = 2,
  Stalking = 3,
  Attacking = 4,
  Waiting = 5,
  KnockedOut = 6,
  Moving = 7,
  Hiding = 8,
  InteractingWithDoor = 9,
  InteractingWithSwitch = 10,
  Searching = 11,
  Investigating = 12,
  Dialogue = 13,
  FoundYou = 14,
  LockerCheckUp = 15,
  ScarePlayer = 16,
  PushPlayerDown = 17,
  Kill = 18,
  Harrass = 19,
  WaitForPlayer = 20,
  SlamTheDoor = 21,
  RoomChase = 22,
  AroundLocker = 23,
  LookInsideLocker = 24,
  Ambushing = 25,
  MoveToLocation = 26,
  ShutDownPower = 27,
  WaitInsideRoom = 28,
  HideTheKey = 29,
  HideInsideLocker = 30,
  CountingTen = 31,
};

inline constexpr int kAIStateCount = 32;

// Index = the state's integer value.
inline constexpr std::array<std::string_view, kAIStateCount> kAIStateNames = {"Idle",
                                                                              "FindingSpot",
                                                                              "Chasing",
                                                                              "Stalking",
                                                                              "Attacking",
                                                                              "Waiting",
                                                                              "KnockedOut",
                                                                              "Moving",
                                                                              "Hiding",
                                                                              "InteractingWithDoor",
                                                                              "InteractingWithSwitch",
                                                                              "Searching",
                                                                              "Investigating",
                                                                              "Dialogue",
                                                                              "FoundYou",
                                                                              "LockerCheckUp",
                                                                              "ScarePlayer",
                                                                              "PushPlayerDown",
                                                                              "Kill",
                                                                              "Harrass",
                                                                              "WaitForPlayer",
                                                                              "SlamTheDoor",
                                                                              "RoomChase",
                                                                              "AroundLocker",
                                                                              "LookInsideLocker",
                                                                              "Ambushing",
                                                                              "MoveToLocation",
                                                                              "ShutDownPower",
                                                                              "WaitInsideRoom",
                                                                              "HideTheKey",
                                                                              "HideInsideLocker",
                                                                              "CountingTen"};

// The state's name; "?" for a value outside the enum.
constexpr std::string_view AIStateName(AIState state) {
  const int i = static_cast<int>(state);
  return i >= 0 && i < kAIStateCount ? kAIStateNames[static_cast<size_t>(i)] : std::string_view("?");
}

// The state named `name` (exact spelling); false, leaving `out` alone, for an unknown name.
constexpr bool AIStateFromName(std::string_view name, AIState& out) {
  for (int i = 0; i < kAIStateCount; ++i) {
    if (kAIStateNames[static_cast<size_t>(i)] == name) {
      out = static_cast<AIState>(i);
      return true;
    }
  }
  return false;
}

// The locomotion pose last requested by SetAnimatorState. There is no value 3.
enum class ActionState { Idle = 0, Moving = 1, Stalking = 2, LookingARound = 4, Interacting = 5 };

// The errand she is on. HideAndSeek is declared and never set.
enum class SlowDownType { Normal = 0, PowerShutDown = 1, StealKey = 2, HideAndSeek = 3 };

// Chosen by her mood: a slice or a held stab.
enum class AttackState { Slice = 0, Stabbing = 1 };

// Chosen when a harassment starts.
enum class HarrassMethod { SlamPlayerWithDoor = 0, HideAndSeek = 1 };

// What she had sensed of the player when her state changed, as her transition record keeps it
// (the death card, the debug overlay and the trace read it).
enum class VelmoraCue { None = 0, Saw = 1, HeardRun = 2, HeardDoor = 3, Locker = 4, Dark = 5, Told = 6 };

constexpr std::string_view VelmoraCueName(VelmoraCue cue) {
  switch (cue) {
    case VelmoraCue::None:
      return "none";
    case VelmoraCue::Saw:
      return "saw";
    case VelmoraCue::HeardRun:
      return "heardRun";
    case VelmoraCue::HeardDoor:
      return "heardDoor";
    case VelmoraCue::Locker:
      return "locker";
    case VelmoraCue::Dark:
      return "dark";
    case VelmoraCue::Told:
      return "told";
  }
  return "?";
}

// States in which she is after the player (closing in, watching him, attacking, harassing); a
// change from any other state into one of these starts a hunt.
constexpr bool IsHuntingState(AIState s) {
  switch (s) {
    case AIState::FindingSpot:
    case AIState::Stalking:
    case AIState::Attacking:
    case AIState::Moving:
    case AIState::Investigating:
    case AIState::Dialogue:
    case AIState::FoundYou:
    case AIState::ScarePlayer:
    case AIState::PushPlayerDown:
    case AIState::Kill:
    case AIState::Harrass:
    case AIState::WaitForPlayer:
    case AIState::SlamTheDoor:
    case AIState::RoomChase:
    case AIState::Ambushing:
      return true;
    default:
      return false;
  }
}
