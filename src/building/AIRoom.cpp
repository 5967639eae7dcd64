/*
 * Keeps a room's memory of hiding, maps its name to a key number and picks lockers from its list.
 * The HiddenHere message raises a count that FixedUpdate wears down over time.
 */
#include "building/AIRoom.h"

#include <chrono>

#include "building/AIInteractibleObject.h"
#include "building/BuildingMessages.h"
#include "building/StalkPoint.h"
#include "building/Waypoint.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

AIRoom::AIRoom() { rng.Seed(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())); }

// Replaces the constructor's clock-based seed with one drawn from the engine's generator, so
// locker shuffles follow the engine's random sequence.
void AIRoom::Awake() { rng.Seed(engine().random().NextSeed()); }

void AIRoom::FixedUpdate() {
  if (numberOfTimeHiddenHere <= 0 || timeBeforeRoomIsForgotton <= 0.0f) return;
  timeBeforeRoomIsForgotton -= time().deltaTime();
  if (timeBeforeRoomIsForgotton <= 0.0f) {
    // One hide is forgotten per full period: after three hides, the count needs three periods to
    // reach zero, and a new hide restarts the current one.
    --numberOfTimeHiddenHere;
    timeBeforeRoomIsForgotton = kForgetSeconds;
  }
}

void AIRoom::HiddenHere() {
  ++numberOfTimeHiddenHere;
  timeBeforeRoomIsForgotton = kForgetSeconds;
}

int AIRoom::KeyIDForRoomName(const std::string& name) {
  // The position in this table is the key ID, so reordering changes IDs: "B1" gives 3. Unlisted
  // names give 0, as "A1" does.
  static constexpr const char* kNames[] = {"A1", "A2", "A3", "B1", "B2", "C1", "C2", "C3", "D1", "D2", "Exit"};
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i) {
    if (name == kNames[i]) return i;
  }
  return 0;
}

int AIRoom::GetKeyID() const { return KeyIDForRoomName(roomName); }

AIInteractibleObject* AIRoom::GetRandomUnOpenedLocker() {
  // Shuffles a copy, since the position lookup depends on the order of lockers.
  std::vector<lb::Ref<AIInteractibleObject>> list = lockers;
  Shuffle(list);
  for (const auto& locker : list) {
    if (locker && !locker->IsDynamicObjectOpen()) return locker.get();
  }
  return nullptr;
}

AIInteractibleObject* AIRoom::GetLockerAtTheGivenPosition(const lb::Vector3& position) const {
  for (const auto& locker : lockers) {
    if (!locker) continue;
    // Takes the first locker under 2 m in list order, not the nearest.
    if (lb::Vector3::Distance(locker->transform().position(), position) < 2.0f) return locker.get();
  }
  return nullptr;
}

void AIRoom::Reflect(lb::ComponentTypeBuilder<AIRoom>& b) {
  b.Message(building_msg::HiddenHere, &AIRoom::HiddenHere);
  b.Field("roomName", &AIRoom::roomName);
  b.Field("isVisitedRoom", &AIRoom::isVisitedRoom);
  b.Field("playerInRoom", &AIRoom::playerInRoom);
  b.Field("isLockedRoom", &AIRoom::isLockedRoom);
  b.Field("roomType", &AIRoom::roomType);
  b.Field("numberOfTimeHiddenHere", &AIRoom::numberOfTimeHiddenHere);
  b.Field("timeBeforeRoomIsForgotton", &AIRoom::timeBeforeRoomIsForgotton);
}
