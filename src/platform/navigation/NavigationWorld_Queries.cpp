// NavigationWorld: path, sample, edge and ray queries on the navmesh.
#include <cfloat>
#include <cmath>

#include "platform/navigation/NavigationNative.h"
#include "platform/navigation/NavigationWorld.h"

namespace lb {

namespace {

// Half-sizes of the box searched around a query point, so a point too far off the mesh makes the
// query fail instead of snapping to distant floor.
constexpr float kQueryExtents[3] = {1.0f, 2.0f, 1.0f};
constexpr float kEdgeSearchRadius = 50.0f;

// The shared all-areas filter, or `local` set up for the given mask.
const dtQueryFilter& FilterFor(const NavigationNative& native, int areaMask, dtQueryFilter& local) {
  // The result may refer to `local`, so the caller keeps `local` alive as long as it uses the
  // filter.
  if (areaMask == kNavMeshAllAreas) return native.filter;
  // Detour's polygon flags are 16 bits wide, so higher mask bits are dropped.
  local.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xFFFFu));
  local.setExcludeFlags(0);
  return local;
}

// Turns a polygon's area number into the mask bit that hits report: area 3 gives 8. A polygon that
// can't be read gives 0, which matches no area.
int AreaMaskOf(const dtNavMesh& mesh, dtPolyRef ref) {
  unsigned char area = 0;
  if (dtStatusFailed(mesh.getPolyArea(ref, &area))) return 0;
  return 1 << (area & 15u);
}

}  // namespace

// Snaps both ends to the mesh, finds the polygon corridor between them, then pulls it straight
// into corners. The polygon and corner buffers are shared scratch space, so the corners are copied
// out before returning.
bool NavigationWorld::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
  path.ClearCorners();
  if (!native_) return false;
  NavigationNative& n = *native_;
  dtQueryFilter local;
  const dtQueryFilter& filter = FilterFor(n, areaMask, local);

  float start[3], end[3];
  const dtPolyRef startRef = NearestPoly(*n.query, from, kQueryExtents, filter, start);
  const dtPolyRef endRef = NearestPoly(*n.query, to, kQueryExtents, filter, end);
  if (!startRef || !endRef) return false;

  int polyCount = 0;
  const dtStatus status =
      n.query->findPath(startRef, endRef, start, end, &filter, n.pathPolys, &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return false;
  // Comparing the last polygon also catches a route cut short by a full buffer, not just an
  // unreachable goal.
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || n.pathPolys[polyCount - 1] != endRef;
  // The corridor stops short of the goal, so the end moves to the closest point on its last
  // polygon; the corners then stay within the corridor.
  if (partial) n.query->closestPointOnPoly(n.pathPolys[polyCount - 1], end, end, nullptr);

  int cornerCount = 0;
  n.query->findStraightPath(start, end, n.pathPolys, polyCount, n.cornerVerts, n.cornerFlags, n.cornerPolys,
                            &cornerCount, kMaxPathCorners, 0);
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVector(&n.cornerVerts[static_cast<size_t>(i) * 3]));
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return cornerCount > 0;
}

bool NavigationWorld::SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  // Written as a negated comparison so that NaN is refused along with zero and negative distances.
  if (!native_ || !(maxDistance > 0.0f)) return false;
  dtQueryFilter local;
  const dtQueryFilter& filter = FilterFor(*native_, areaMask, local);
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  float nearest[3];
  const dtPolyRef ref = NearestPoly(*native_->query, p, extents, filter, nearest);
  if (!ref) return false;
  const Vector3 found = ToVector(nearest);
  const float distance = Vector3::Distance(found, p);
  // The search box reaches past the radius at its corners: with maxDistance 2, a point offset by
  // 1.5 on both x and z lies about 2.12 away and is refused.
  if (distance > maxDistance) return false;
  hit.position = found;
  hit.normal = Vector3::up();
  hit.distance = distance;
  hit.mask = AreaMaskOf(*native_->navMesh, ref);
  hit.hit = true;
  return true;
}

bool NavigationWorld::FindClosestEdge(const Vector3& p, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  if (!native_) return false;
  dtQueryFilter local;
  const dtQueryFilter& filter = FilterFor(*native_, areaMask, local);
  float nearest[3];
  const dtPolyRef ref = NearestPoly(*native_->query, p, kQueryExtents, filter, nearest);
  if (!ref) return false;
  float distance = 0.0f, hitPos[3], hitNormal[3];
  // The distance runs from the snapped point, not from `p`, and borders with polygons the mask
  // excludes count as walls too.
  if (dtStatusFailed(
          native_->query->findDistanceToWall(ref, nearest, kEdgeSearchRadius, &filter, &distance, hitPos, hitNormal))) {
    return false;
  }
  hit.position = ToVector(hitPos);
  hit.normal = ToVector(hitNormal);
  hit.distance = distance;
  hit.mask = AreaMaskOf(*native_->navMesh, ref);
  hit.hit = true;
  return true;
}

// Returns true only when something blocks the way. False means either a clear way, with position
// and distance filled in, or a failed query, which leaves the hit empty.
bool NavigationWorld::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  if (!native_) return false;
  dtQueryFilter local;
  const dtQueryFilter& filter = FilterFor(*native_, areaMask, local);
  float start[3];
  const dtPolyRef ref = NearestPoly(*native_->query, from, kQueryExtents, filter, start);
  if (!ref) return false;
  const float end[3] = {to.x, to.y, to.z};
  float t = 0.0f, normal[3] = {0, 0, 0};
  int visited = 0;
  if (dtStatusFailed(
          native_->query->raycast(ref, start, end, &filter, &t, normal, native_->pathPolys, &visited, kMaxPathPolys))) {
    return false;
  }
  const Vector3 s = ToVector(start);
  hit.mask = AreaMaskOf(*native_->navMesh, ref);
  // Detour reports FLT_MAX when the ray reaches its end without meeting a wall.
  if (t == FLT_MAX) {
    hit.position = to;
    hit.distance = Vector3::Distance(s, to);
    return false;
  }
  // `t` is the fraction of the way covered: 0.25 on a 10 m ray stops 2.5 m from the start. Height
  // is interpolated along the line, not read from the floor.
  hit.position = s + (to - s) * t;
  hit.normal = ToVector(normal);
  hit.distance = Vector3::Distance(s, hit.position);
  hit.hit = true;
  return true;
}

}  // namespace lb
