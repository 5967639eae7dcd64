#pragma once
// What the player bot knows of her: only what a player would. She is seen when she stands in the
// camera's view cone with nothing between his eyes and her head, heard when she is close, or
// running within earshot. Between sightings the bot keeps where and when it last knew her place.
#include "platform/core/Vector3.h"

namespace lb {
class Engine;
}

namespace bot {

struct Sighting {
  bool seen = false;   // in view this frame
  bool heard = false;  // within earshot this frame
  bool known = false;  // either
  lb::Vector3 position;
  float distance = 1e9f;  // metres from the player, when known
};

class BotSenses {
 public:
  static constexpr float kSightRange = 28.0f;       // metres
  static constexpr float kHalfViewDegrees = 55.0f;  // half the horizontal view cone
  static constexpr float kHearAlways = 5.0f;        // metres: footsteps this close are always heard
  static constexpr float kHearRunning = 14.0f;      // metres: running steps carry this far

  explicit BotSenses(lb::Engine& engine) : engine_(engine) {}

  // Looks and listens once; call once per frame.
  const Sighting& Sense(double now);
  const Sighting& now() const { return current_; }
  bool everKnown() const { return lastKnownTime_ >= 0.0; }
  double lastKnownTime() const { return lastKnownTime_; }
  const lb::Vector3& lastKnownPosition() const { return lastKnown_; }

 private:
  lb::Engine& engine_;
  Sighting current_;
  lb::Vector3 lastKnown_;
  double lastKnownTime_ = -1.0;
};

}  // namespace bot
