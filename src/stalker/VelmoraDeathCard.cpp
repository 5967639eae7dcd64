/*
 * Turns one recorded state change into the cause and place for the death screen. ReadDeathCard
 * picks the record, then runs an ordered chain over the state she left and the cue she had. The
 * first match wins, so coming from a locker or a lurk outranks having seen the player. Name and
 * hall flag are always taken as a pair from the same side, hers or the player's.
 */
#include "stalker/VelmoraDeathCard.h"

#include <algorithm>

#include "stalker/VelmoraController.h"

namespace {

bool FromLocker(AIState from) {
  return from == AIState::LockerCheckUp || from == AIState::LookInsideLocker || from == AIState::AroundLocker;
}

bool FromLurk(AIState from) { return from == AIState::WaitInsideRoom || from == AIState::HideInsideLocker; }

}  // namespace

DeathCardFacts ReadDeathCard(const VelmoraController& she) {
  DeathCardFacts facts;
  // The change that began her last hunt; before any hunt, her last change.
  const VelmoraController::StateRecord* found = &she.huntStart();
  // A hunt start that leads to Idle stands for no hunt. The newest change is used instead, and an
  // empty history gives the default Unknown facts.
  if (found->to == AIState::Idle) {
    if (she.historyCount() == 0) return facts;
    found = &she.historyAt(she.historyCount() - 1);
  }
  const VelmoraController::StateRecord& r = *found;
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
    // At least one, even if the record counted no hiding in that room.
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
