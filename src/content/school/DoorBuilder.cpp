#include "content/school/DoorBuilder.h"

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/SceneNames.h"
#include "content/school/RoomBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "content/school/SchoolGeometry.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Rigidbody.h"
#include "world/CrosshairReticle.h"
#include "world/DynamicNode.h"
#include "world/DynamicObject.h"
#include "world/DynamicObjectPlank.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

void DoorBuilder::BuildRoomDoors(const RoomSite& site) {
  const LayoutRoom& data = site.data;
  int doorIndex = 0;
  for (const auto& d : data.doors) {
    const WallFrame f = FrameFor(data.rect, d.side, data.floorY, true);
    const std::string name = data.name + (doorIndex == 0 ? " door" : " door" + std::to_string(doorIndex));
    site.room->door.emplace_back(BuildDoor(site.object, d, f, site.room, name));
    ++doorIndex;
  }
}

AIInteractibleObject* DoorBuilder::BuildDoor(GameObject* parent, const LayoutDoor& d, const WallFrame& f, AIRoom* room,
                                             const std::string& defaultName) {
  const Vector3 centre = f.origin + f.along * d.at;
  GameObject* frame = context_.Child(parent, (d.name.empty() ? defaultName : d.name) + " frame", centre, f.baseYaw);
  const bool alongX = f.along.x != 0.0f;
  for (float s : {-1.0f, 1.0f}) {
    const Vector3 post = centre + f.along * (s * (d.width * 0.5f + 0.04f)) + Vector3::up() * (d.height * 0.5f);
    context_.Box(frame, "DoorFramePost", post,
                 alongX ? Vector3{0.08f, d.height, kWall + 0.04f} : Vector3{kWall + 0.04f, d.height, 0.08f}, "wood",
                 false);
  }
  const Vector3 hinge = centre - f.along * (d.width * 0.5f);
  // The hinge holds the closed pose, so the leaf's clips turn it from local yaw 0.
  GameObject* hingeObject = context_.Child(parent, "Hinge", hinge, f.baseYaw);
  GameObject* leaf =
      context_.Child(hingeObject, d.name.empty() ? defaultName : d.name, hinge, f.baseYaw + f.openSign * d.openAngle);
  leaf->SetTag(scene_tag::Door);
  leaf->SetLayer(kInteractLayer);
  const float w = d.width - 0.04f;
  const float t = 0.05f;
  // Leaf visual and the two face colliders, in the leaf's closed frame (its local +x runs along the wall).
  auto local = [&](float x, float y, float z) { return leaf->transform().TransformPoint({x, y, z}); };
  GameObject* panel =
      context_.Box(leaf, "DoorPanel", local(w * 0.5f + 0.02f, d.height * 0.5f, 0.0f), {w, d.height - 0.02f, t}, "wood",
                   false, leaf->transform().eulerAngles().y, 0.0f, false);
  panel->SetLayer(kInteractLayer);
  auto* obstacle = leaf->AddComponent<lb::NavMeshObstacle>();
  obstacle->center = {w * 0.5f, d.height * 0.5f, 0.0f};
  obstacle->size = {w, d.height, 0.2f};
  obstacle->carving = false;
  DynamicObject* dynamic = AddDoorObject(*leaf, d, room);

  auto* ai = leaf->AddComponent<AIInteractibleObject>();
  ai->interactibleType = AIInteractibleType::Door;
  ai->room = room;
  ai->dynamicObj = dynamic;
  ai->pointsOfInteraction.emplace_back(context_.Child(frame, "DoorSpot0", centre - f.inward * kSpotOut));
  ai->pointsOfInteraction.emplace_back(context_.Child(frame, "DoorSpot1", centre + f.inward * kSpotOut));
  // The face colliders are what a ray meets. The stalker's door probe takes the object it hits
  // only when that object is named exactly "door" and carries the door's marker, so each face
  // is named so and carries a marker with the same room and standing spots. The door-side
  // handles of the world objects system go on these faces and the leaf's marker lists them.
  for (int side = 0; side < 2; ++side) {
    const float z = (side == 0 ? -1.0f : 1.0f) * t * 0.25f;
    GameObject* face = context_.Box(leaf, "door", local(w * 0.5f + 0.02f, d.height * 0.5f, z),
                                    {w, d.height - 0.02f, t * 0.5f}, "", true, leaf->transform().eulerAngles().y);
    face->SetTag(scene_tag::Door);
    face->SetLayer(kInteractLayer);
    // Face 0 looks to the leaf's local -z: used from there, the leaf swings away towards +z
    // (its default opening), and face 1 the other way.
    auto* reticle = face->AddComponent<CrosshairReticle>();
    reticle->interactSprite = "Crosshair/Locked";  // once someone has found it locked
    reticle->interactUnlockSprite = "Crosshair/Unlock";
    reticle->interactOpenSprite = "Crosshair/Open";
    reticle->size = 14;
    auto* node = face->AddComponent<DynamicNode>();
    node->door = dynamic;
    node->isSide = side == 1;
    auto* faceMarker = face->AddComponent<AIInteractibleObject>();
    faceMarker->interactibleType = AIInteractibleType::Door;
    faceMarker->room = room;
    faceMarker->pointsOfInteraction = ai->pointsOfInteraction;
    faceMarker->dynamicNode = node;
    faceMarker->dynamicObj = dynamic;
    ai->childrenNodes.emplace_back(node);
  }
  if (d.use == Type_Use::Jammed) NailPlanks(parent, d, f, *dynamic);
  return ai;
}

// Class-room doors open with their room's key from the inventory; the others with a key a script
// grants (the exit's keypad).
DynamicObject* DoorBuilder::AddDoorObject(GameObject& leaf, const LayoutDoor& d, const AIRoom* room) {
  auto* clips = leaf.AddComponent<lb::Animation>();
  clips->playAutomatically = false;
  clips->clipNames = {kDoorOpen, kDoorOpenOther, kDoorClose, kDoorCloseOther, kDoorRattle};
  auto* dynamic = leaf.AddComponent<DynamicObject>();
  dynamic->dynamicType = Type_Dynamic::Door;
  dynamic->useType = d.use;
  dynamic->isOpened = d.openAngle != 0.0f;
  dynamic->m_Animation = clips;
  dynamic->useAnim = kDoorOpen;
  dynamic->useAnim2 = kDoorOpenOther;
  dynamic->backUseAnim = kDoorClose;
  dynamic->backUseAnim2 = kDoorCloseOther;
  dynamic->lockedAnim = kDoorRattle;
  const bool classRoom = room && room->roomType == RoomType::ClassRoom;
  dynamic->keyType = classRoom ? Type_Key::Inventory : Type_Key::Script;
  dynamic->keyID = classRoom ? room->GetKeyID() : -1;
  dynamic->Open = "DoorCreak";
  dynamic->Close = "DoorShut";
  dynamic->LockedTry = "DoorLockedRattle";
  dynamic->UnlockSound = "DoorUnlock";
  dynamic->useJammedPlanks = d.use == Type_Use::Jammed;
  return dynamic;
}

// Planks across the door's outer face (the hall side), kinematic until the player knocks each off.
void DoorBuilder::NailPlanks(GameObject* parent, const LayoutDoor& d, const WallFrame& f, DynamicObject& door) {
  const Vector3 centre = f.origin + f.along * d.at - f.inward * (kWall * 0.5f + 0.08f);
  const bool alongX = f.along.x != 0.0f;
  const float length = d.width + 0.3f;
  for (int i = 0; i < d.planks; ++i) {
    const float height = 0.6f + 0.55f * static_cast<float>(i);
    const float tilt = (i % 2 == 0 ? 1.0f : -1.0f) * 8.0f;
    GameObject* plank = context_.Box(parent, "Plank", centre + Vector3::up() * height,
                                     alongX ? Vector3{length, 0.14f, 0.04f} : Vector3{0.04f, 0.14f, length}, "wood",
                                     true, f.baseYaw, 0.0f, false);
    plank->transform().Rotate({0.0f, 0.0f, tilt});
    plank->SetLayer(kInteractLayer);
    auto* body = plank->AddComponent<lb::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* knock = plank->AddComponent<DynamicObjectPlank>();
    knock->strenght = 4.0f;
    knock->woodCrack = "WoodCrack";
    knock->plankRB = body;
    knock->audioSource = plank->AddComponent<lb::AudioSource>();
    door.Planks.emplace_back(body);
  }
}

}  // namespace content
