#include "content/school/DoorBuilder.h"

#include "content/school/RoomBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "content/school/SchoolGeometry.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "stalker/AIInteractibleObject.h"
#include "stalker/AIRoom.h"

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
  GameObject* leaf =
      context_.Child(parent, d.name.empty() ? defaultName : d.name, hinge, f.baseYaw + f.openSign * d.openAngle);
  leaf->SetTag("Door");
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

  auto* ai = leaf->AddComponent<AIInteractibleObject>();
  ai->interactibleType = AIInteractibleType::Door;
  ai->room = room;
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
    face->SetTag("Door");
    face->SetLayer(kInteractLayer);
    auto* faceMarker = face->AddComponent<AIInteractibleObject>();
    faceMarker->interactibleType = AIInteractibleType::Door;
    faceMarker->room = room;
    faceMarker->pointsOfInteraction = ai->pointsOfInteraction;
  }
  return ai;
}

}  // namespace content
