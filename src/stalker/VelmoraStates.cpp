/*
 * Maps each behaviour state to plain function pointers, so that a caller can run a state without
 * knowing which class owns its rules. Of turns the state into an index into a constant table, and
 * the entry found there holds small template functions, each bound at compile time to one member
 * function. Given the controller, such a function finds the owner, either the controller itself or
 * a system it refers to, and calls the member on it. Compile-time checks tie the table's order and
 * size to the enum.
 */
#include "stalker/VelmoraStates.h"

#include "stalker/VelmoraChase.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraErrands.h"

namespace {

// Every value of AIState once, at its own index.
constexpr bool CoversEveryState(const std::array<VelmoraStateEntry, kAIStateCount>& table) {
  // Comparing each row with its own index rules out gaps, repeats and swaps in one pass: with Kill
  // (18) and Harrass (19) exchanged, the loop fails at i = 18.
  for (int i = 0; i < kAIStateCount; ++i) {
    if (table[static_cast<size_t>(i)].state != static_cast<AIState>(i)) return false;
  }
  return true;
}

// CountingTen is 31, so the count must be 32. A state appended after it needs a larger count, a
// name, a table row, and this check moved to the new last value.
static_assert(static_cast<int>(AIState::CountingTen) + 1 == kAIStateCount,
              "kAIStateCount must follow the last value of AIState");

// The thunks reach the handlers' owners: the controller itself, and the chase and errand systems
// she carries (VelmoraController::chaseStates, errandStates). A chase state runs only while there
// is a player to close in on; without the system a state's step does nothing.
template <void (VelmoraController::*Handler)()>
void BySelf(VelmoraController& she) {
  (she.*Handler)();
}

// HasPlayer is asked on every step, so a chase state pauses when the player goes and resumes when
// he is back, with no change of state here.
template <void (VelmoraChase::*Handler)()>
void ByChase(VelmoraController& she) {
  if (VelmoraChase* chase = she.chaseStates.get(); chase && chase->HasPlayer()) (chase->*Handler)();
}

// Unlike ByChase this does not ask HasPlayer, so an enter step can run with no player present and
// must allow for that. It also receives the controller as an argument, which the chase's run
// handlers do not.
template <void (VelmoraChase::*Step)(VelmoraController&)>
void EnterByChase(VelmoraController& she) {
  if (VelmoraChase* chase = she.chaseStates.get()) (chase->*Step)(she);
}

template <void (VelmoraErrands::*Step)(VelmoraController&)>
void EnterByErrands(VelmoraController& she) {
  if (VelmoraErrands* errands = she.errandStates.get()) (errands->*Step)(she);
}

// Errand handlers take the controller as a parameter, hence a separate template from ByChase; no
// player is required for them to run.
template <void (VelmoraErrands::*Handler)(VelmoraController&)>
void ByErrands(VelmoraController& she) {
  if (VelmoraErrands* errands = she.errandStates.get()) (errands->*Handler)(she);
}

}  // namespace

// The member names are written inside this function, and C++ checks access where a name is
// written. That is why Table belongs to VelmoraStates: the owners need to grant access to this
// class only, not to the templates above.
const std::array<VelmoraStateEntry, kAIStateCount>& VelmoraStates::Table() {
  using She = VelmoraController;
  using Chase = VelmoraChase;
  using Errands = VelmoraErrands;
  static constexpr std::array<VelmoraStateEntry, kAIStateCount> table = {{
      {AIState::Idle, nullptr, nullptr},
      {AIState::FindingSpot, nullptr, &BySelf<&She::FindingSpotState>},
      {AIState::Chasing, nullptr, nullptr},
      {AIState::Stalking, nullptr, &BySelf<&She::StalkingState>},
      {AIState::Attacking, nullptr, &ByChase<&Chase::AttackingState>},
      {AIState::Waiting, nullptr, nullptr},
      {AIState::KnockedOut, nullptr, nullptr},
      {AIState::Moving, nullptr, &BySelf<&She::MovingState>},
      {AIState::Hiding, nullptr, nullptr},
      {AIState::InteractingWithDoor, nullptr, &ByErrands<&Errands::InteractingWithDoorState>},
      {AIState::InteractingWithSwitch, nullptr, &ByErrands<&Errands::InteractingWithSwitchState>},
      {AIState::Searching, nullptr, &BySelf<&She::SearchingState>},
      {AIState::Investigating, nullptr, &BySelf<&She::InvestigatingState>},
      {AIState::Dialogue, nullptr, &BySelf<&She::DialogueState>},
      {AIState::FoundYou, nullptr, &ByChase<&Chase::FoundYouState>},
      {AIState::LockerCheckUp, nullptr, &ByErrands<&Errands::LockerCheckUpState>},
      {AIState::ScarePlayer, &EnterByChase<&Chase::EnterScarePlayer>, &ByChase<&Chase::ScarePlayerState>},
      {AIState::PushPlayerDown, nullptr, &ByChase<&Chase::PushPlayerDownState>},
      {AIState::Kill, &EnterByChase<&Chase::EnterKill>, &ByChase<&Chase::KillState>},
      {AIState::Harrass, nullptr, &ByChase<&Chase::HarrassState>},
      {AIState::WaitForPlayer, nullptr, &ByChase<&Chase::WaitForPlayerState>},
      {AIState::SlamTheDoor, nullptr, &ByChase<&Chase::SlamTheDoorState>},
      {AIState::RoomChase, nullptr, &ByChase<&Chase::RoomChaseState>},
      {AIState::AroundLocker, &EnterByErrands<&Errands::EnterAroundLocker>, &ByErrands<&Errands::AroundLockerState>},
      {AIState::LookInsideLocker, nullptr, &ByErrands<&Errands::LookInsideLockerState>},
      {AIState::Ambushing, nullptr, &ByChase<&Chase::AmbushingState>},
      {AIState::MoveToLocation, nullptr, &ByErrands<&Errands::MoveToLocationState>},
      {AIState::ShutDownPower, nullptr, &ByErrands<&Errands::ShutDownPowerState>},
      {AIState::WaitInsideRoom, &EnterByErrands<&Errands::EnterLurk>, &ByErrands<&Errands::WaitInsideRoomState>},
      {AIState::HideTheKey, nullptr, &ByErrands<&Errands::HideTheKeyState>},
      {AIState::HideInsideLocker, &EnterByErrands<&Errands::EnterLurk>, &ByErrands<&Errands::HideInsideLockerState>},
      {AIState::CountingTen, nullptr, &ByErrands<&Errands::CountingTenState>},
  }};
  // A forgotten row is caught too: the rows after it move up one place, and the unfilled last
  // element defaults to Idle, which does not match index 31.
  static_assert(CoversEveryState(table), "the state table must hold every AIState once, in order");
  return table;
}

const VelmoraStateEntry& VelmoraStates::Of(AIState state) {
  const int i = static_cast<int>(state);
  // A value such as -1 or 32 falls back to row 0. Both of Idle's pointers are null, so callers
  // must test a pointer before calling through it.
  return Table()[static_cast<size_t>(i >= 0 && i < kAIStateCount ? i : 0)];
}
