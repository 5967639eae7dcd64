// NavigationWorld: carving obstacles into the tile cache.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationNative.h"
#include "platform/navigation/NavigationWorld.h"

namespace lb {

namespace {

// Tile rebuilds per physics step; each rebuild is one tile layer (~15 us), an obstacle touches
// up to four tiles.
constexpr int kMaxTileUpdatesPerStep = 32;
constexpr float kTurnThresholdDegrees = 6.0f;

float YawDifference(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)); }
// Vector3's == allows a small error; a cached pose is reused only for the very same numbers.
bool Exactly(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

void NavigationWorld::AddObstacle(NavMeshObstacle& obstacle) {
  for (NavMeshObstacle* o : obstacles_) {
    if (o == &obstacle) return;
  }
  obstacle.s_.seen = false;
  obstacle.s_.stationaryTime = 0.0f;
  obstacles_.push_back(&obstacle);
}

void NavigationWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
  Uncarve(obstacle);
  for (size_t i = 0; i < obstacles_.size(); ++i) {
    if (obstacles_[i] == &obstacle) {
      obstacles_[i] = obstacles_.back();
      obstacles_.pop_back();
      break;
    }
  }
}

void NavigationWorld::Uncarve(NavMeshObstacle& obstacle) {
  if (obstacle.s_.carvedRef == 0) return;
  if (native_) {
    const dtStatus status = native_->tileCache->removeObstacle(obstacle.s_.carvedRef);
    if (dtStatusFailed(status)) return;  // request queue full: try again next step
    carvingUpToDate_ = false;
  }
  obstacle.s_.carvedRef = 0;
}

void NavigationWorld::Carve(NavMeshObstacle& obstacle, const Vector3& center, const Vector3& halfExtents,
                            float yawDegrees) {
  // The tile cache cuts the box out of the walkable cells as it is; agents keep their radius
  // from walls because the bake eroded them, so the hole is grown by the same radius. It also
  // reaches a step below the box so the floor cells under it are always inside.
  const float r = settings_.agentRadius;
  const float climb = settings_.agentClimb;
  const float c[3] = {center.x, center.y - climb * 0.5f, center.z};
  const float h[3] = {halfExtents.x + r, halfExtents.y + climb * 0.5f, halfExtents.z + r};
  // The tile cache's angle turns +z towards +x, as our yaw does.
  const float yRadians = yawDegrees * Mathf::Deg2Rad;
  dtObstacleRef ref = 0;
  const dtStatus status = native_->tileCache->addBoxObstacle(c, h, yRadians, &ref);
  if (dtStatusFailed(status)) {
    if ((status & DT_OUT_OF_MEMORY) && !warnedObstaclePool_) {
      Log::Error("Navigation: more than " + std::to_string(settings_.maxObstacles) + " carving obstacles; " +
                 obstacle.gameObject().name() + " does not carve");
      warnedObstaclePool_ = true;
    }
    return;  // a full request queue clears within a step; the next step tries again
  }
  obstacle.s_.carvedRef = ref;
  obstacle.s_.carvedCenter = center;
  obstacle.s_.carvedYaw = yawDegrees;
  carvingUpToDate_ = false;
}

void NavigationWorld::RefreshPose(NavMeshObstacle& o) {
  NavMeshObstacle::State& s = o.s_;
  const Transform& t = o.transform();
  if (s.poseKnown && s.poseVersion == t.version() && Exactly(s.poseOfCenter, o.center) && Exactly(s.poseOfSize, o.size))
    return;
  s.poseCenter = t.TransformPoint(o.center);
  s.poseYaw = t.eulerAngles().y;
  const Vector3 scale = t.lossyScale();
  s.poseHalf = {std::fabs(o.size.x * scale.x) * 0.5f, std::fabs(o.size.y * scale.y) * 0.5f,
                std::fabs(o.size.z * scale.z) * 0.5f};
  s.poseKnown = true;
  s.poseVersion = t.version();
  s.poseOfCenter = o.center;
  s.poseOfSize = o.size;
}

void NavigationWorld::UpdateCarving(float stepSeconds) {
  if (!native_) return;
  for (NavMeshObstacle* o : obstacles_) {
    RefreshPose(*o);
    const Vector3 center = o->s_.poseCenter;
    const float yaw = o->s_.poseYaw;
    const Vector3 half = o->s_.poseHalf;

    const bool moved =
        !o->s_.seen || Vector3::Distance(center, o->s_.lastCenter) > 1e-3f || YawDifference(yaw, o->s_.lastYaw) > 0.05f;
    o->s_.stationaryTime = moved ? 0.0f : o->s_.stationaryTime + stepSeconds;
    o->s_.lastCenter = center;
    o->s_.lastYaw = yaw;
    o->s_.seen = true;

    const bool stationaryEnough = !o->carveOnlyStationary || o->s_.stationaryTime >= o->timeToStationary;
    const bool wantCarve = o->carving && stationaryEnough;
    if (o->s_.carvedRef != 0) {
      const bool drifted = Vector3::Distance(center, o->s_.carvedCenter) > o->moveThreshold ||
                           YawDifference(yaw, o->s_.carvedYaw) > kTurnThresholdDegrees;
      const bool movingWhileStationaryOnly = o->carveOnlyStationary && moved;
      if (!wantCarve || drifted || movingWhileStationaryOnly) Uncarve(*o);
    }
    if (wantCarve && o->s_.carvedRef == 0) Carve(*o, center, half, yaw);
  }

  if (carvingUpToDate_) return;
  bool upToDate = false;
  for (int i = 0; i < kMaxTileUpdatesPerStep && !upToDate; ++i) {
    if (dtStatusFailed(native_->tileCache->update(stepSeconds, native_->navMesh, &upToDate))) break;
  }
  carvingUpToDate_ = upToDate;
}

}  // namespace lb
