#pragma once
// Her behaviour states in one table: for each of the 32 values of AIState, the step that sets
// her up on entering it and the handler that runs it once per physics step. The controller runs
// the handler of her current state (VelmoraController::FixedUpdate) and ChangeState runs the
// enter step of the state it enters, after the transition is recorded. A state with no enter
// step needs no set-up of its own; a state with no handler is declared and never entered (Idle,
// Chasing, Waiting, KnockedOut, Hiding), or one she holds without a system to run it.
//
// The handlers live in the class that owns the state's rules — the controller (the search, the
// stalk and the dialogue), VelmoraChase (closing in, attacks, harassment) and VelmoraErrands
// (doors, switches, lockers, the power, the key, the counting); without the chase or the errands
// in the scene their states are held and nothing runs. The table is checked at compile time to
// hold every value of AIState once, in the enum's order, so a new state cannot be left out.
// Looking a state up is an index; nothing here allocates.
#include <array>

#include "stalker/VelmoraTypes.h"

class VelmoraController;

struct VelmoraStateEntry {
  AIState state = AIState::Idle;
  // Runs inside ChangeState once she is in `state`; null when entering needs nothing.
  void (*enter)(VelmoraController& she) = nullptr;
  // One physics step of `state`; null when nothing runs it.
  void (*run)(VelmoraController& she) = nullptr;
};

class VelmoraStates {
 public:
  // The entry of `state`; Idle's for a value outside the enum.
  static const VelmoraStateEntry& Of(AIState state);

 private:
  // Defined with the handlers' owners in view; the table's thunks call their private handlers.
  static const std::array<VelmoraStateEntry, kAIStateCount>& Table();
};
