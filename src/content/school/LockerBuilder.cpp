/*
 * Turns each locker in a room's layout into a cabinet object with solid panels, a hinged leaf and
 * a tagged floor. The hinge object carries the collider, the door state and the AI component, and
 * that AI component is what ends up in the room's locker list. The floor is built last because its
 * tag points back at the AI component, so code standing on the floor can find the locker and its
 * room.
 */
#include "content/school/LockerBuilder.h"

#include <string>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/CustomTag.h"
#include "building/SceneNames.h"
#include "content/school/RoomBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "world/DynamicObject.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

void LockerBuilder::BuildRoomLockers(const RoomSite& site) {
  int lockerIndex = 0;
  for (const auto& l : site.data.lockers) {
    // The index restarts at 0 for each room, so names such as "Locker0" repeat across rooms and
    // are told apart by their parent.
    site.room->lockers.emplace_back(BuildLocker(site.object, site.room, site.At(l.at), l.yaw, lockerIndex++));
  }
}

AIInteractibleObject* LockerBuilder::BuildLocker(GameObject* parent, AIRoom* room, const Vector3& base, float yaw,
                                                 int index) {
  constexpr float kInnerW = 1.15f, kInnerD = 1.05f, kHeight = 2.4f, kPanel = 0.05f;
  constexpr float kOpenAngle = 100.0f;
  GameObject* cabinet = context_.Child(parent, "Locker" + std::to_string(index), base, yaw);
  // Converts cabinet coordinates to world ones; the yaw is not part of this, so each part is also
  // given its own world yaw.
  auto local = [&](float x, float y, float z) { return cabinet->transform().TransformPoint({x, y, z}); };
  // Centre of a side panel: 0.575 + 0.025 = 0.6, which puts its inner face at 0.575, exactly half
  // the inner width, and its outer face at 0.625, flush with the 1.25 wide back.
  const float hw = kInnerW * 0.5f + kPanel * 0.5f;
  const float hd = kInnerD * 0.5f;
  context_.Box(cabinet, "LockerBack", local(0, kHeight * 0.5f, -hd - kPanel * 0.5f),
               {kInnerW + 2 * kPanel, kHeight, kPanel}, "metal_locker", true, yaw);
  context_.Box(cabinet, "LockerSide", local(-hw, kHeight * 0.5f, 0), {kPanel, kHeight, kInnerD}, "metal_locker", true,
               yaw);
  context_.Box(cabinet, "LockerSide", local(hw, kHeight * 0.5f, 0), {kPanel, kHeight, kInnerD}, "metal_locker", true,
               yaw);
  context_.Box(cabinet, "LockerTop", local(0, kHeight + kPanel * 0.5f, 0),
               {kInnerW + 2 * kPanel, kPanel, kInnerD + kPanel}, "metal_locker", true, yaw);

  GameObject* hinge =
      context_.Child(cabinet, scene_object::Locker, local(-kInnerW * 0.5f, 0, hd + kPanel * 0.5f), yaw - kOpenAngle);
  hinge->SetLayer(kInteractLayer);
  // The leaf's collider sits on the "locker" object itself: the interaction ray and the
  // stalker's probes take the object they hit by its name and its components.
  auto* leafCollider = hinge->AddComponent<lb::BoxCollider>();
  // The hinge origin is the leaf's left edge, so the collider is shifted half a width along x.
  // Centred on the origin, the leaf would spin about its middle instead of swinging.
  leafCollider->SetCenter({kInnerW * 0.5f, kHeight * 0.5f, 0.0f});
  leafCollider->SetSize({kInnerW, kHeight - 0.05f, 0.04f});
  auto hingeLocal = [&](float x, float y, float z) { return hinge->transform().TransformPoint({x, y, z}); };
  GameObject* panel =
      context_.Box(hinge, "LockerDoorPanel", hingeLocal(kInnerW * 0.5f, kHeight * 0.5f, 0),
                   {kInnerW, kHeight - 0.05f, 0.04f}, "metal_locker", false, yaw - kOpenAngle, 0.0f, false);
  panel->SetLayer(kInteractLayer);
  // Built standing open (the clips swing it between local yaw -kOpenAngle and 0).
  auto* clips = hinge->AddComponent<lb::Animation>();
  clips->playAutomatically = false;
  clips->clipNames = {"LockerOpen", "LockerClose"};
  auto* door = hinge->AddComponent<DynamicObject>();
  door->dynamicType = Type_Dynamic::Door;
  door->isOpened = true;
  door->m_Animation = clips;
  door->useAnim = door->useAnim2 = "LockerOpen";
  door->backUseAnim = door->backUseAnim2 = "LockerClose";
  door->Open = "LockerOpen";
  door->Close = "LockerClose";
  auto* ai = hinge->AddComponent<AIInteractibleObject>();
  ai->isLocker = true;
  ai->room = room;
  ai->dynamicObj = door;
  // With these sizes the front spot is 1.525 m ahead of the cabinet's centre, and the side spot is
  // 1.4 m to the side and 0.825 m ahead.
  ai->pointsOfInteraction.emplace_back(context_.Child(cabinet, "LockerFrontSpot", local(0, 0, hd + 1.0f)));
  ai->pointsOfInteraction.emplace_back(context_.Child(cabinet, "LockerSideSpot", local(hw + 0.8f, 0, hd + 0.3f)));

  GameObject* floor =
      context_.Box(cabinet, "LockerFloor", local(0, 0.025f, 0), {kInnerW, 0.05f, kInnerD}, "metal_locker", true, yaw);
  floor->SetTag(scene_tag::Floor);
  auto* tag = floor->AddComponent<CustomTag>();
  tag->aiFloorType = AIFloor::Locker;
  tag->room = room;
  tag->locker = ai;
  return ai;
}

}  // namespace content
