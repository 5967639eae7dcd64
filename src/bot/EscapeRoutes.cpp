#include "bot/EscapeRoutes.h"

#include <algorithm>
#include <cmath>

#include "bot/BotGeometry.h"
#include "content/SchoolLayout.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"

namespace bot {
namespace {

constexpr float kFeetBelowRoot = 1.0f;   // the player's capsule centre above the floor, metres
constexpr float kEyeHeight = 1.5f;       // metres above the floor, hers and the player's
constexpr float kTooCloseToHer = 8.0f;   // metres: an end this near her is no escape
constexpr float kPassingSlack = 0.8f;    // the way may come this share of today's distance near her
constexpr float kSafeClearance = 6.0f;   // metres: a way this clear of her is fine however close she is now
constexpr float kHiddenBonus = 8.0f;     // metres of score for an end out of her sight
constexpr float kLengthWeight = 0.4f;    // score lost per metre run
constexpr float kMaxRun = 45.0f;         // metres: a longer run is no plan
constexpr float kDodgeClearance = 0.8f;  // metres: cornered, a way may pass her this close
constexpr float kDodgeWeight = 4.0f;     // cornered: score per metre kept from her on the way

// Floor-plan distance from `p` to the segment a..b.
float SegmentDistance(const lb::Vector3& a, const lb::Vector3& b, const lb::Vector3& p) {
  const float abx = b.x - a.x, abz = b.z - a.z;
  const float length2 = abx * abx + abz * abz;
  float t = length2 > 1e-6f ? ((p.x - a.x) * abx + (p.z - a.z) * abz) / length2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const lb::Vector3 q{a.x + abx * t, 0.0f, a.z + abz * t};
  return FlatDistance(q, p);
}

}  // namespace

float PathClearance(const std::vector<lb::Vector3>& corners, const lb::Vector3& point, float skipMetres) {
  float best = 1e9f;
  float walked = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) {
    lb::Vector3 a = corners[i - 1];
    const lb::Vector3& b = corners[i];
    const float length = FlatDistance(a, b);
    if (walked + length <= skipMetres) {
      walked += length;
      continue;
    }
    if (walked < skipMetres && length > 1e-4f) {
      const float t = (skipMetres - walked) / length;
      a = {a.x + (b.x - a.x) * t, a.y, a.z + (b.z - a.z) * t};
    }
    walked += length;
    best = std::min(best, SegmentDistance(a, b, point));
  }
  return best;
}

float ScoreEscape(const EscapeCandidate& c, bool cornered) {
  if (c.herToEnd < kTooCloseToHer || c.pathLength > kMaxRun) return kNoEscape;
  const float score = c.herToEnd - kLengthWeight * c.pathLength + (c.hidden ? kHiddenBonus : 0.0f);
  if (cornered) return c.clearance < kDodgeClearance ? kNoEscape : score + kDodgeWeight * c.clearance;
  if (c.clearance < std::min(kSafeClearance, c.herToPlayer * kPassingSlack)) return kNoEscape;
  return score;
}

EscapeRoutes::EscapeRoutes(const content::SchoolLayout& layout) {
  for (const content::LayoutHall& hall : layout.halls) {
    for (const content::LayoutRect& r : hall.rects) {
      const bool alongX = r.width() >= r.depth();
      const float length = alongX ? r.width() : r.depth();
      const int count = std::max(1, static_cast<int>(length / kSpotSpacing));
      for (int k = 0; k < count; ++k) {
        const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        const lb::Vector3 c = r.Center(0.0f);
        spots_.push_back(alongX ? lb::Vector3{r.xMin + t * r.width(), 0.0f, c.z}
                                : lb::Vector3{c.x, 0.0f, r.zMin + t * r.depth()});
      }
    }
  }
}

bool EscapeRoutes::Choose(lb::Engine& engine, const lb::Vector3& here, const lb::Vector3& her, lb::Vector3& spot) {
  auto* physics = engine.TryGet<lb::PhysicsWorld>();
  const lb::Vector3 feet = here - lb::Vector3{0.0f, kFeetBelowRoot, 0.0f};
  const float herToPlayer = FlatDistance(here, her);
  float bestScore = kNoEscape;
  float bestCornered = kNoEscape;
  lb::Vector3 dodge;
  for (const lb::Vector3& s : spots_) {
    EscapeCandidate c;
    c.herToEnd = FlatDistance(s, her);
    c.herToPlayer = herToPlayer;
    if (c.herToEnd < kTooCloseToHer) continue;
    if (!lb::NavMesh::CalculatePath(engine, feet, s, lb::NavMesh::AllAreas, path_) ||
        path_.status != lb::NavMeshPathStatus::PathComplete)
      continue;
    c.pathLength = path_.Length();
    c.clearance = PathClearance(path_.corners, her, 1.0f);
    // From a little in front of her eyes, clear of her own body.
    const lb::Vector3 end = s + lb::Vector3{0.0f, kEyeHeight, 0.0f};
    lb::Vector3 eye{her.x, her.y + kEyeHeight, her.z};
    const lb::Vector3 toEnd = end - eye;
    if (toEnd.magnitude() > 1.0f) eye = eye + toEnd.normalized() * 0.6f;
    c.hidden = physics && physics->Linecast(eye, end, lb::LayerMask::All(), lb::QueryTriggerInteraction::Ignore);
    const float score = ScoreEscape(c, false);
    if (score > bestScore) {
      bestScore = score;
      spot = s;
    }
    const float cornered = ScoreEscape(c, true);
    if (cornered > bestCornered) {
      bestCornered = cornered;
      dodge = s;
    }
  }
  if (bestScore > kNoEscape) return true;
  if (bestCornered <= kNoEscape) return false;
  spot = dodge;
  return true;
}

}  // namespace bot
