/*
 * Cuts ground-plane rectangles into pieces and turns the pieces into boxes through the build
 * context. Floors and Slab send their rectangle through CutHoles, which applies SubtractRect hole
 * by hole, and make one box for each piece left. WallsAround picks out the doors of each side,
 * gets that side's line from FrameFor and lets Wall walk along it, leaving the gaps. Nothing is
 * kept between calls.
 */
#include "content/school/SchoolGeometry.h"

#include <algorithm>
#include <cmath>

#include "building/AIRoom.h"
#include "building/CustomTag.h"
#include "building/SceneNames.h"
#include "content/school/SchoolBuildContext.h"
#include "platform/core/GameObject.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

std::vector<LayoutRect> SubtractRect(const LayoutRect& a, const LayoutRect& hole) {
  // Touching edges count as not meeting, so a hole that only borders the rectangle leaves it
  // whole.
  if (hole.xMin >= a.xMax || hole.xMax <= a.xMin || hole.zMin >= a.zMax || hole.zMax <= a.zMin) return {a};
  std::vector<LayoutRect> out;
  // The hole is clamped to the rectangle first. From 0..10 by 0..10, a hole at 4..6 by 4..6 leaves
  // full-width strips at z 0..4 and z 6..10, then x 0..4 and x 6..10 between them. A hole that
  // covers everything leaves an empty list.
  const float hx0 = std::max(a.xMin, hole.xMin), hx1 = std::min(a.xMax, hole.xMax);
  const float hz0 = std::max(a.zMin, hole.zMin), hz1 = std::min(a.zMax, hole.zMax);
  if (hz0 > a.zMin) out.push_back({a.xMin, a.zMin, a.xMax, hz0});
  if (hz1 < a.zMax) out.push_back({a.xMin, hz1, a.xMax, a.zMax});
  if (hx0 > a.xMin) out.push_back({a.xMin, hz0, hx0, hz1});
  if (hx1 < a.xMax) out.push_back({hx1, hz0, a.xMax, hz1});
  return out;
}

// Each hole is cut from what the earlier ones left, so holes may overlap. Without holes the
// rectangle comes back as the only piece.
std::vector<LayoutRect> CutHoles(const LayoutRect& rect, const std::vector<LayoutRect>& holes) {
  std::vector<LayoutRect> parts{rect};
  for (const auto& hole : holes) {
    std::vector<LayoutRect> next;
    for (const auto& p : parts) {
      auto cut = SubtractRect(p, hole);
      next.insert(next.end(), cut.begin(), cut.end());
    }
    parts = std::move(next);
  }
  return parts;
}

WallFrame FrameFor(const LayoutRect& r, WallSide side, float y, bool inset) {
  // Half a thickness puts the wall's face, not its centre line, on the rectangle's edge. With zMin
  // 0 an inset south wall is centred at z 0.1 and fills 0 to 0.2; an outset one is centred at
  // -0.1.
  const float off = inset ? kWall * 0.5f : -kWall * 0.5f;
  WallFrame f;
  switch (side) {
    case WallSide::South:
      f = {{r.xMin, y, r.zMin + off}, Vector3::right(), Vector3::forward(), r.width(), 0.0f, -1.0f};
      break;
    case WallSide::North:
      f = {{r.xMin, y, r.zMax - off}, Vector3::right(), Vector3::back(), r.width(), 0.0f, 1.0f};
      break;
    case WallSide::West:
      f = {{r.xMin + off, y, r.zMin}, Vector3::forward(), Vector3::right(), r.depth(), -90.0f, 1.0f};
      break;
    case WallSide::East:
      f = {{r.xMax - off, y, r.zMin}, Vector3::forward(), Vector3::left(), r.depth(), -90.0f, -1.0f};
      break;
  }
  return f;
}

void Wall(SchoolBuildContext& context, GameObject* parent, const std::string& name, const WallFrame& f, float height,
          std::vector<const LayoutDoor*> doors, float trim) {
  // The walk below starts each solid piece at the end of the previous gap, so it needs the doors
  // in ascending order. The vector is a copy, so the caller's order is untouched.
  std::sort(doors.begin(), doors.end(), [](const LayoutDoor* a, const LayoutDoor* b) { return a->at < b->at; });
  const bool alongX = f.along.x != 0.0f;
  auto piece = [&](float u0, float u1, float y0, float y1) {
    // Pieces under a centimetre, negative ones included, are dropped: a door as tall as the wall
    // gets no lintel, and one at the wall's end leaves no sliver.
    if (u1 - u0 < 0.01f || y1 - y0 < 0.01f) return;
    const Vector3 c = f.origin + f.along * ((u0 + u1) * 0.5f) + Vector3::up() * ((y0 + y1) * 0.5f);
    const Vector3 size = alongX ? Vector3{u1 - u0, y1 - y0, kWall} : Vector3{kWall, y1 - y0, u1 - u0};
    context.Box(parent, name, c, size, "painted_wall");
  };
  // For length 6, trim 0.2, height 3 and a door at 2 that is 1 wide and 2.1 high, the pieces are
  // 0.2..1.5 at full height, a lintel over 1.5..2.5 from 2.1 to 3, and 2.5..5.8 at full height.
  float u = trim;
  for (const LayoutDoor* d : doors) {
    const float gapStart = d->at - d->width * 0.5f;
    const float gapEnd = d->at + d->width * 0.5f;
    piece(u, gapStart, 0.0f, height);
    piece(gapStart, gapEnd, d->height, height);
    u = gapEnd;
  }
  piece(u, f.length - trim, 0.0f, height);
}

void WallsAround(SchoolBuildContext& context, GameObject* parent, const std::string& name, const LayoutRect& rect,
                 float y, float height, bool inset, const std::vector<const LayoutDoor*>& doors) {
  for (WallSide side : {WallSide::South, WallSide::North, WallSide::West, WallSide::East}) {
    std::vector<const LayoutDoor*> inSide;
    for (const LayoutDoor* d : doors) {
      if (d->side == side) inSide.push_back(d);
    }
    const bool northSouth = side == WallSide::North || side == WallSide::South;
    // Each corner is filled by one pair of walls only, so boxes do not overlap there. On a 5 m
    // side an inset north wall is 4.6 m long and an outset west wall 5.4 m.
    const float trim = inset ? (northSouth ? kWall : 0.0f) : (northSouth ? 0.0f : -kWall);
    Wall(context, parent, name, FrameFor(rect, side, y, inset), height, std::move(inSide), trim);
  }
}

GameObject* Floor(SchoolBuildContext& context, GameObject* parent, const std::string& name, const LayoutRect& r,
                  float y, AIFloor kind, AIRoom* room, const std::string& label, int camera,
                  const std::string& material) {
  GameObject* go = context.Box(parent, name, {(r.xMin + r.xMax) * 0.5f, y - kWall * 0.5f, (r.zMin + r.zMax) * 0.5f},
                               {r.width(), kWall, r.depth()}, material);
  go->SetTag(scene_tag::Floor);
  auto* tag = go->AddComponent<CustomTag>();
  tag->aiFloorType = kind;
  tag->room = room;
  tag->Tag = label;
  tag->cameraRecordTag = camera;
  return go;
}

void Floors(SchoolBuildContext& context, GameObject* parent, const std::string& name, const LayoutRect& rect, float y,
            AIFloor kind, AIRoom* room, const std::string& label, int camera, const std::string& material) {
  std::vector<LayoutRect> openings;
  for (const auto& shaft : context.layout.shafts) {
    // Only the height is matched, within a centimetre. A shaft elsewhere on the level does no
    // harm, since SubtractRect returns pieces it does not meet unchanged.
    if (std::fabs(shaft.topY - y) <= 0.01f) openings.push_back(shaft.rect);
  }
  for (const auto& p : CutHoles(rect, openings))
    Floor(context, parent, name, p, y, kind, room, label, camera, material);
}

void Slab(SchoolBuildContext& context, GameObject* parent, const std::string& name, const LayoutRect& r, float bottomY,
          const std::vector<LayoutRect>& holes) {
  // These boxes get neither the Floor tag nor a CustomTag, unlike those made by Floor.
  for (const auto& p : CutHoles(r, holes)) {
    context.Box(parent, name, {(p.xMin + p.xMax) * 0.5f, bottomY + kWall * 0.5f, (p.zMin + p.zMax) * 0.5f},
                {p.width(), kWall, p.depth()}, "concrete");
  }
}

}  // namespace content
