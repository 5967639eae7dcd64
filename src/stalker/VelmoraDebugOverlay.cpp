/*
 * Draws the stalker's inner state into the scene while the debug variable is on. The first frame
 * that needs them builds a fixed set of pieces under one root object, and later frames only move,
 * recolour, show or hide them. Each frame then reads her controller and refreshes the label, path,
 * sight ray and markers, in that order. It only reads her state, apart from asking her agent to
 * calculate a path into the overlay's own path object. The results of the last drawing stay in
 * members that the header's getters expose.
 */
#include "stalker/VelmoraDebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include "building/SceneNames.h"
#include "building/StalkPoint.h"
#include "building/Waypoint.h"
#include "interfaces/PlayerInterface.h"
#include "interfaces/VelmoraCvars.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/TextMesh.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraChase.h"
#include "stalker/VelmoraController.h"

namespace {

using lb::Vector3;

constexpr float kCornerSize = 0.12f;  // metres, the cube at each path corner
constexpr float kLineWidth = 0.025f;  // metres, the bars joining corners and the sight ray
constexpr float kPathLift = 0.08f;    // metres above the floor, so the path does not flicker in it
constexpr float kPostHeight = 2.2f;   // metres, the stalk point and waypoint posts
constexpr float kPostWidth = 0.08f;
constexpr float kSightRayLength = 100.0f;  // as her line-of-sight test
constexpr int kLabelCapacity = 256;
// A ray that ends at the player's eyes is a single point in his own view, so it is drawn sinking
// towards this far under his eyes at its far end (the test itself runs head to head).
constexpr float kSightDrawDrop = 0.35f;

lb::MaterialPtr Flat(const char* name, const lb::Color& color) {
  auto m = lb::Material::Create(name, "Unlit/Color");
  m->SetColor(color);
  return m;
}

// Pieces start hidden, so nothing shows at the origin before its first placement. They are marked
// non-static because they are moved while the overlay is on.
lb::GameObject* Shape(lb::Engine& engine, const char* name, lb::GameObject& parent, const lb::MaterialPtr& material) {
  lb::GameObject* g = engine.CreateGameObject(name, &parent.transform());
  g->AddComponent<lb::MeshFilter>()->SetPrimitive(lb::PrimitiveType::Box);
  auto* r = g->AddComponent<lb::MeshRenderer>();
  r->SetSharedMaterial(material);
  r->isStatic = false;
  g->SetActive(false);
  return g;
}

// A thin box from `a` to `b`.
void Stretch(lb::GameObject& bar, const Vector3& a, const Vector3& b, float width) {
  const Vector3 d = b - a;
  const float length = d.magnitude();
  // Points less than 0.1 mm apart give no usable direction, and dividing by that length would
  // break the rotation, so the bar is hidden instead.
  if (length < 1e-4f) {
    bar.SetActive(false);
    return;
  }
  // The box is centred between the ends, turned so that its z axis runs along the line, and
  // stretched on z. From (0,0,0) to (0,0,2) the centre is (0,0,1) and the z scale is 2.
  bar.transform().SetPositionAndRotation((a + b) * 0.5f, lb::Quaternion::LookRotation(d / length));
  bar.transform().SetLocalScale({width, width, length});
  bar.SetActive(true);
}

void Post(lb::GameObject& post, const Vector3& feet) {
  // The box is placed by its centre, so it is raised by half its height, 1.1 m, to stand on the
  // given point.
  post.transform().SetPositionAndRotation(feet + Vector3::up() * (kPostHeight * 0.5f), lb::Quaternion::identity());
  post.transform().SetLocalScale({kPostWidth, kPostHeight, kPostWidth});
  post.SetActive(true);
}

}  // namespace

void VelmoraDebugOverlay::Awake() {
  she_ = gameObject().GetComponent<VelmoraController>();
  // Room for the longest label is reserved once, so that writing the text every frame needs no new
  // memory.
  labelText_.reserve(kLabelCapacity);
}

void VelmoraDebugOverlay::OnDestroy() {
  // The root is not parented to her object and would outlive it, so it has to be destroyed here.
  if (root_) engine().Destroy(root_.get());
}

void VelmoraDebugOverlay::LateUpdate() {
  if (stalker_cvars::cvar_ai_debug.value() == 0 || !she_) {
    // shown_ limits the hiding to the first frame after the variable goes to 0. The pieces are
    // kept and used again when it is switched back on.
    if (shown_) Hide();
    return;
  }
  if (!built_) Build();
  // built_ stays set even if the root is destroyed elsewhere, for instance with its scene; from
  // then on the overlay draws nothing and does not build again.
  if (!root_) return;
  shown_ = true;
  root_->SetActive(true);
  DrawLabel(*she_);
  DrawPath(*she_);
  DrawSight(*she_);
  DrawMarkers(*she_);
}

void VelmoraDebugOverlay::Hide() {
  shown_ = false;
  cornersShown_ = 0;
  if (root_) root_->SetActive(false);
}

void VelmoraDebugOverlay::Build() {
  built_ = true;
  lb::Engine& e = engine();
  root_ = e.CreateGameObject("VelmoraDebugOverlay");
  const lb::MaterialPtr cornerMaterial = Flat("ai_debug_corner", lb::Color(0.2f, 0.8f, 1.0f, 1.0f));
  const lb::MaterialPtr pathMaterial = Flat("ai_debug_path", lb::Color(0.1f, 0.55f, 0.9f, 1.0f));
  // Segment i joins corner i to corner i + 1, so a path of n corners uses n - 1 segments.
  for (int i = 0; i < kMaxCorners; ++i) {
    corners_[static_cast<size_t>(i)] = Shape(e, "PathCorner", *root_, cornerMaterial);
    segments_[static_cast<size_t>(i)] = Shape(e, "PathSegment", *root_, pathMaterial);
  }
  // The materials are stored by the number of the enum value, which is how DrawSight finds them. A
  // new result needs a material here and a larger array in the header.
  sightMaterials_[static_cast<size_t>(SightRayResult::SeesPlayer)] =
      Flat("ai_debug_sight_sees", lb::Color(0.1f, 1.0f, 0.2f, 1.0f));
  sightMaterials_[static_cast<size_t>(SightRayResult::Blocked)] =
      Flat("ai_debug_sight_blocked", lb::Color(1.0f, 0.15f, 0.1f, 1.0f));
  sightMaterials_[static_cast<size_t>(SightRayResult::OutOfRange)] =
      Flat("ai_debug_sight_range", lb::Color(0.55f, 0.55f, 0.55f, 1.0f));
  sightMaterials_[static_cast<size_t>(SightRayResult::OutOfView)] =
      Flat("ai_debug_sight_view", lb::Color(1.0f, 0.85f, 0.1f, 1.0f));
  sightMaterials_[static_cast<size_t>(SightRayResult::PlayerIgnored)] =
      Flat("ai_debug_sight_ignored", lb::Color(0.15f, 0.2f, 0.5f, 1.0f));
  sightRay_ = Shape(e, "SightRay", *root_, sightMaterials_[0]);
  stalkMarker_ = Shape(e, "StalkPointMarker", *root_, Flat("ai_debug_stalk", lb::Color(1.0f, 0.2f, 0.9f, 1.0f)));
  waypointMarker_ = Shape(e, "WaypointMarker", *root_, Flat("ai_debug_waypoint", lb::Color(1.0f, 0.6f, 0.1f, 1.0f)));
  label_ = e.CreateGameObject("StateLabel", &root_->transform());
  text_ = label_->AddComponent<lb::TextMesh>();
  text_->fontSize = 32;
  text_->characterSize = 0.06f;  // 32 laid-out pixels: about 0.2 m a line
  text_->anchor = lb::TextAnchor::LowerCenter;
  text_->alignment = lb::TextAnchor::LowerCenter;
  text_->color = lb::Color(1.0f, 1.0f, 0.85f, 1.0f);
  text_->text.reserve(kLabelCapacity);
}

void VelmoraDebugOverlay::DrawLabel(const VelmoraController& she) {
  char line[kLabelCapacity];
  const VelmoraAI* ai = she.aI.get();
  const float distance = ai ? ai->GetPlayerDistance() : 0.0f;
  // The last change of her state, from the same record the death card and the dump read.
  const VelmoraController::StateRecord* last =
      she.historyCount() > 0 ? &she.historyAt(she.historyCount() - 1) : nullptr;
  const std::string_view why = last ? std::string_view(last->why.data()) : std::string_view();
  const std::string_view cue = VelmoraCueName(last ? last->cue : VelmoraCue::None);
  // State, reason and cue are printed with an explicit length, because a string_view need not end
  // in a zero. The reason is cut to 48 characters, and snprintf cuts the whole text to fit the
  // buffer.
  std::snprintf(line, sizeof line,
                "%.*s\nwait %.1f  look %.1f  noise %.1f\nattack %.1f  spot %.1f  scare %.1f\n%s%s  %.1f m\n%.*s [%.*s]",
                static_cast<int>(AIStateName(she.state()).size()), AIStateName(she.state()).data(),
                static_cast<double>(she.nextWaypointMoveTimer), static_cast<double>(she.delayBetweenLooking),
                static_cast<double>(she.timeBeforeAIStartsToAttract), static_cast<double>(she.attackTimer),
                static_cast<double>(she.timeBeforeFindSpotFails),
                static_cast<double>(she.chaseStates ? she.chaseStates->scareTimer : 0.0f),
                she.playerKnows ? "knows " : "", she.inChase ? "chase" : "", static_cast<double>(distance),
                static_cast<int>(std::min<size_t>(why.size(), 48)), why.data(), static_cast<int>(cue.size()),
                cue.data());
  // Kept apart from the text component, so labelText() still reports the last label if that
  // component is gone.
  labelText_.assign(line);
  if (text_) text_->text.assign(line);
  const Vector3 head = ai ? ai->HeadPosition() : she.transform().position();
  label_->transform().SetPosition(head + Vector3::up() * kLabelHeight);
  FaceCamera(*label_);
}

// The age grows even while she has no destination, so a new one usually gets its path at once.
// With frames of 0.1 s the path is calculated again on every third frame, at 0.3 s; in between,
// the old corners are drawn.
void VelmoraDebugOverlay::DrawPath(const VelmoraController& she) {
  pathAge_ += time().deltaTime();
  lb::NavMeshAgent* agent = she.playerAgent.get();
  if (!agent || !she.HasDestination()) {
    path_.ClearCorners();
  } else if (pathAge_ >= kPathRefreshSeconds) {
    pathAge_ = 0.0f;
    // A failed calculation empties the path, so that no outdated route stays on screen.
    if (!agent->CalculatePath(agent->destination(), path_)) path_.ClearCorners();
  }
  // A path with more than 24 corners is drawn only up to the 24th, the size of the pool.
  const int n = std::min(static_cast<int>(path_.corners.size()), kMaxCorners);
  cornersShown_ = n;
  for (int i = 0; i < kMaxCorners; ++i) {
    lb::GameObject& corner = *corners_[static_cast<size_t>(i)];
    lb::GameObject& segment = *segments_[static_cast<size_t>(i)];
    // Pieces left over from a longer path must be hidden, or they would stay at their old places.
    if (i >= n) {
      corner.SetActive(false);
      segment.SetActive(false);
      continue;
    }
    const Vector3 at = path_.corners[static_cast<size_t>(i)] + Vector3::up() * kPathLift;
    corner.transform().SetPositionAndRotation(at, lb::Quaternion::identity());
    corner.transform().SetLocalScale({kCornerSize, kCornerSize, kCornerSize});
    corner.SetActive(true);
    // With three corners, segments 0 and 1 are stretched and segment 2 is hidden, because the last
    // corner has no successor.
    if (i + 1 < n)
      Stretch(segment, at, path_.corners[static_cast<size_t>(i) + 1] + Vector3::up() * kPathLift, kLineWidth);
    else
      segment.SetActive(false);
  }
}

// The first test that fails decides the colour: a player behind a wall beyond her range counts as
// Blocked, not OutOfRange. rayEnd is set for every result except PlayerIgnored, so a caller must
// not use it then.
SightRayResult VelmoraDebugOverlay::TraceSight(const VelmoraController& she, Vector3& rayEnd) const {
  const VelmoraAI* ai = she.aI.get();
  if (!ai || !she.playerChar || she.IgnoresPlayer()) return SightRayResult::PlayerIgnored;
  const Vector3 from = ai->HeadPosition();
  const Vector3 to = ai->PlayerHeadPosition();
  rayEnd = to;
  lb::RaycastHit hit;
  // The ray counts as reaching him only if the object it hits bears the name of his head or his
  // root object.
  const bool reaches =
      engine().Get<lb::PhysicsWorld>().Raycast(from, to - from, hit, kSightRayLength, ai->mask) && hit.gameObject() &&
      (hit.gameObject()->name() == scene_object::PlayerHead || hit.gameObject()->name() == scene_object::PlayerRoot);
  if (!reaches) {
    // A blocked ray ends at the obstacle. If it hit nothing at all, rayEnd keeps his head
    // position.
    if (hit.gameObject()) rayEnd = hit.point;
    return SightRayResult::Blocked;
  }
  if (!she.isInSeeDistance()) return SightRayResult::OutOfRange;
  // isInNpcFOV is also false for a missing or ignored player, but both were ruled out at the top,
  // so a failure here comes from the view angle alone.
  if (!she.isInNpcFOV()) return SightRayResult::OutOfView;
  return SightRayResult::SeesPlayer;
}

void VelmoraDebugOverlay::DrawSight(const VelmoraController& she) {
  Vector3 end;
  sightResult_ = TraceSight(she, end);
  if (sightResult_ == SightRayResult::PlayerIgnored) {
    sightRay_->SetActive(false);
    return;
  }
  if (auto* r = sightRay_->GetComponent<lb::MeshRenderer>())
    r->SetSharedMaterial(sightMaterials_[static_cast<size_t>(sightResult_)]);
  // aI is known to be set here, because without it TraceSight returns PlayerIgnored and the method
  // has already ended.
  const Vector3 from = she.aI->HeadPosition();
  const float full = Vector3::Distance(from, she.aI->PlayerHeadPosition());
  // The drop grows with the share of the way covered, so a blocked ray lies on the same slanted
  // line as a full one. With him 10 m away and a wall at 4 m, the share is 0.4 and the end sinks
  // by 0.14 m. The length test avoids a division by zero.
  const float along = full > 1e-3f ? Vector3::Distance(from, end) / full : 1.0f;
  Stretch(*sightRay_, from, end - Vector3::up() * (kSightDrawDrop * along), kLineWidth);
}

void VelmoraDebugOverlay::DrawMarkers(const VelmoraController& she) {
  const StalkPoint* point = she.aI ? she.aI->chosenStalkPoint.get() : nullptr;
  if (point)
    Post(*stalkMarker_, point->transform().position());
  else
    stalkMarker_->SetActive(false);
  const Waypoint* waypoint = she.prevWaypoint.get();
  const bool searching = she.state() == AIState::Searching;
  // prevWaypoint can stay set after she leaves the search, so the state is tested as well;
  // otherwise the post would mark a place she is no longer heading for.
  if (waypoint && searching)
    Post(*waypointMarker_, waypoint->transform().position());
  else
    waypointMarker_->SetActive(false);
}

void VelmoraDebugOverlay::FaceCamera(lb::GameObject& go) const {
  lb::Camera* camera = lb::Camera::main(engine());
  if (!camera) return;
  Vector3 away = go.transform().position() - camera->transform().position();
  // Dropping the height difference keeps the label upright when the camera is above or below it.
  away.y = 0.0f;
  // With the camera straight above or below, no horizontal direction remains, so the label keeps
  // its last rotation.
  if (away.sqrMagnitude() < 1e-6f) return;
  go.transform().SetRotation(lb::Quaternion::LookRotation(away.normalized()));
}
