#pragma once
// The stalker's debug overlay, drawn while the console variable `ai_debug` is 1: her state and
// timers as 3D text above her head, the corners of the path to her destination (small cubes
// joined by thin bars), her sight ray coloured by its result, the chosen stalk point and the
// search waypoint she heads for (tall posts). Everything is plain scene geometry made on first
// use, without colliders, so no ray of the game ever meets it.
//
// Cost: while `ai_debug` is 0 a frame reads one variable and returns (after hiding the pieces
// once). While it is 1 the pieces are moved every frame without allocating; the path is
// recomputed kPathRefreshSeconds apart.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/render/Material.h"

namespace lb {
class TextMesh;
}

class VelmoraController;

// What her sight ray found this frame, for its colour.
enum class SightRayResult {
  SeesPlayer = 0,    // green: in view, in range, and the ray reaches him
  Blocked = 1,       // red: something stands between them
  OutOfRange = 2,    // grey: farther than her sight distance
  OutOfView = 3,     // yellow: clear line, but outside her field of view
  PlayerIgnored = 4  // dark blue: notarget, or no player
};

class VelmoraDebugOverlay : public lb::Component {
  LB_COMPONENT(VelmoraDebugOverlay)

 public:
  static constexpr int kMaxCorners = 24;
  static constexpr float kPathRefreshSeconds = 0.25f;
  static constexpr float kLabelHeight = 0.55f;  // metres above her head bone

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // --- what was last drawn (for tests and the windowed game alike) ---
  bool shown() const { return shown_; }
  const std::string& labelText() const { return labelText_; }
  SightRayResult sightResult() const { return sightResult_; }
  int cornersShown() const { return cornersShown_; }
  lb::GameObject* label() const { return label_.get(); }
  lb::GameObject* sightRay() const { return sightRay_.get(); }
  lb::GameObject* stalkMarker() const { return stalkMarker_.get(); }
  lb::GameObject* waypointMarker() const { return waypointMarker_.get(); }

 private:
  void Build();
  void Hide();
  void DrawLabel(const VelmoraController& she);
  void DrawPath(const VelmoraController& she);
  void DrawSight(const VelmoraController& she);
  void DrawMarkers(const VelmoraController& she);
  SightRayResult TraceSight(const VelmoraController& she, lb::Vector3& rayEnd) const;
  void FaceCamera(lb::GameObject& go) const;

  lb::Ref<VelmoraController> she_;
  lb::Ref<lb::GameObject> root_;  // parent of every piece, at the world origin
  lb::Ref<lb::GameObject> label_;
  lb::Ref<lb::TextMesh> text_;
  std::array<lb::Ref<lb::GameObject>, kMaxCorners> corners_{};
  std::array<lb::Ref<lb::GameObject>, kMaxCorners> segments_{};
  lb::Ref<lb::GameObject> sightRay_;
  lb::Ref<lb::GameObject> stalkMarker_;
  lb::Ref<lb::GameObject> waypointMarker_;
  std::array<lb::MaterialPtr, 5> sightMaterials_{};
  lb::NavMeshPath path_;
  float pathAge_ = kPathRefreshSeconds;
  bool built_ = false;
  bool shown_ = false;
  int cornersShown_ = 0;
  SightRayResult sightResult_ = SightRayResult::PlayerIgnored;
  std::string labelText_;
};
