#include "stalker/VelmoraDeathCard.h"

#include <algorithm>

#include "stalker/VelmoraController.h"

namespace {

// States in which she is not after the player: a change out of one of them starts a hunt.
bool StartsAHunt(AIState from) {
  switch (from) {
    case AIState::Idle:
    case AIState::Searching:
    case AIState::CountingTen:
    case AIState::LockerCheckUp:
    case AIState::LookInsideLocker:
    case AIState::AroundLocker:
    case AIState::WaitInsideRoom:
    case AIState::HideInsideLocker:
    case AIState::MoveToLocation:
    case AIState::ShutDownPower:
    case AIState::HideTheKey:
    case AIState::InteractingWithDoor:
    case AIState::InteractingWithSwitch:
      return true;
    default:
      return false;
  }
}

bool FromLocker(AIState from) {
  return from == AIState::LockerCheckUp || from == AIState::LookInsideLocker || from == AIState::AroundLocker;
}

bool FromLurk(AIState from) { return from == AIState::WaitInsideRoom || from == AIState::HideInsideLocker; }

}  // namespace

DeathCardFacts ReadDeathCard(const VelmoraController& she) {
  DeathCardFacts facts;
  const int count = she.historyCount();
  const int oldest = std::max(0, count - VelmoraController::kRecentTransitions);
  if (count == 0) return facts;
  int start = count - 1;
  while (start > oldest && !StartsAHunt(she.historyAt(start).from)) --start;
  const VelmoraController::StateRecord& r = she.historyAt(start);
  const auto herPlace = [&] {
    facts.place = r.herPlace.data();
    facts.placeIsHall = r.herPlaceIsHall;
  };
  const auto playerPlace = [&] {
    facts.place = r.playerPlace.data();
    facts.placeIsHall = r.playerPlaceIsHall;
  };
  if (FromLocker(r.from) || r.cue == VelmoraCue::Locker) {
    facts.how = DeathCardFacts::How::CheckedLocker;
    facts.times = std::max(1, r.timesHiddenInRoom);
    playerPlace();
  } else if (FromLurk(r.from) || r.cue == VelmoraCue::Dark) {
    facts.how = DeathCardFacts::How::WaitingInDark;
    herPlace();
  } else if (r.cue == VelmoraCue::Told) {
    facts.how = DeathCardFacts::How::KeyInHand;
    playerPlace();
  } else if (r.cue == VelmoraCue::HeardRun) {
    facts.how = DeathCardFacts::How::HeardRun;
    playerPlace();
  } else if (r.cue == VelmoraCue::HeardDoor) {
    facts.how = DeathCardFacts::How::HeardDoor;
    playerPlace();
  } else if (r.cue == VelmoraCue::Saw && r.herPlace[0] && !r.herPlaceIsHall) {
    facts.how = DeathCardFacts::How::SawFromRoom;
    herPlace();
  } else if (r.cue == VelmoraCue::Saw) {
    facts.how = DeathCardFacts::How::Saw;
    playerPlace();
  } else {
    playerPlace();
  }
  return facts;
}
