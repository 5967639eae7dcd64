#pragma once
// Where to run from her: spots along the halls (the halls join in loops, the rooms have one door
// each, so a room is a dead end), picked by a path that does not lead past her, that ends far
// from her and, if it can, out of her sight. The planning is done once when a flight starts,
// not every frame.
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshPath.h"

namespace content {
struct SchoolLayout;
}

namespace lb {
class Engine;
}

namespace bot {

// The closest a walk along `corners` (world points in order) comes to `point`, metres on the
// floor plan; the first `skipMetres` of the walk are left out (one starts where one is). 1e9
// for fewer than two corners.
float PathClearance(const std::vector<lb::Vector3>& corners, const lb::Vector3& point, float skipMetres);

// How good a flight is: far from her at its end, short to run, kept clear of her on the way.
// `clearance` from PathClearance; `hidden`: her eyes do not reach the end. Higher is better;
// below kNoEscape it is no escape at all (the way leads past her).
struct EscapeCandidate {
  float herToEnd = 0.0f;     // metres, straight, from her last known place to the end
  float pathLength = 0.0f;   // metres to run
  float clearance = 0.0f;    // metres
  float herToPlayer = 0.0f;  // metres, now
  bool hidden = false;
};
constexpr float kNoEscape = -1e8f;
// `cornered`: no way leads clear of her (she stands between the player and the rest of the
// school, as at a room's only door): then a way that dodges past her at arm's length is taken,
// the wider the better.
float ScoreEscape(const EscapeCandidate& c, bool cornered);

class EscapeRoutes {
 public:
  static constexpr float kSpotSpacing = 6.0f;  // metres between spots along a hall

  explicit EscapeRoutes(const content::SchoolLayout& layout);

  // The best spot to run to from `here` away from `her`, dodging past her when she blocks the
  // only way; false when no spot can be reached.
  bool Choose(lb::Engine& engine, const lb::Vector3& here, const lb::Vector3& her, lb::Vector3& spot);
  const std::vector<lb::Vector3>& spots() const { return spots_; }

 private:
  std::vector<lb::Vector3> spots_;
  lb::NavMeshPath path_;
};

}  // namespace bot
