// The authored school: the layout file, the scene built from it (rooms and their markers, floor
// tags, the player start), the scene list, and what a bad layout does.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "building/CustomTag.h"
#include "building/SceneNames.h"
#include "building/StalkPoint.h"
#include "building/StalkPointGroup.h"
#include "building/Waypoint.h"
#include "building/WaypointGroup.h"
#include "content/GameScenes.h"
#include "content/SchoolBuilder.h"
#include "content/SchoolLayout.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Light.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

using content::LayoutRect;
using content::SchoolLayout;
using lb::Vector3;

// The first letter of a name doubles as the label of the hall the room opens onto: the tests
// expect "A1" to lead to hall "A". A name added here has to keep to that.
const char* const kClassRooms[] = {"A1", "A2", "A3", "B1", "B2", "C1", "C2", "C3", "D1", "D2"};

// A load failure is recorded with the loader's message and null is returned, because a fatal
// assertion cannot be used in a function that returns a value. Callers have to check the result
// before they use it.
std::shared_ptr<const SchoolLayout> RealLayout() {
  auto result = content::LoadSchoolLayoutFile(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset));
  EXPECT_TRUE(result.layout) << result.error;
  return result.layout;
}

// The real layout built without the game manager and player, physics ready for queries;
// `edit` may change a copy of the layout first.
struct BuiltSchool {
  std::unique_ptr<lb::Engine> engine = testing_support::MakeGameEngine();
  std::shared_ptr<const SchoolLayout> layout = RealLayout();
  lb::PhysicsWorld* physics = nullptr;
  explicit BuiltSchool(const std::function<void(SchoolLayout&)>& edit = {}) {
    physics = &engine->Get<lb::PhysicsWorld>();
    // Without a layout the engine stays unbuilt and the constructor simply returns, so a test has
    // to assert `layout` before it looks at the scene.
    if (!layout) return;
    if (edit) {
      // The loaded layout is shared and const, so the edit goes to a copy. The copy then replaces
      // `layout`, and tests that compare the scene with the layout read the same values the
      // builder got.
      auto copy = std::make_shared<SchoolLayout>(*layout);
      edit(*copy);
      layout = copy;
    }
    // The school has to be built between these two calls: components wake when the build ends,
    // with all their references already in place. The one frame stepped afterwards completes the
    // setup before a test sends its first query.
    engine->BeginSceneBuild();
    content::BuildSchool(*engine, *layout, {false, false});
    engine->EndSceneBuild();
    testing_support::StepFrames(*engine, 1);
  }
  // Goes through the manager's static instance, so a scene in which no manager woke gives null
  // instead of a null dereference.
  AIRoom* Room(const std::string& name) const {
    return AIRoomManager::instance ? AIRoomManager::instance->FindRoom(name) : nullptr;
  }
  // The floor tag straight below `p` (from 1 m above it), or null.
  const CustomTag* FloorTagAt(const Vector3& p) const {
    lb::RaycastHit hit;
    // The ray starts 1 m above `p` and is 3 m long, so it finds a floor down to 2 m below `p`.
    // Only the nearest hit counts: a prop standing on the floor at that spot hides the tag, and
    // the result is null.
    if (!physics->Raycast(p + Vector3::up() * 1.0f, Vector3::down(), hit, 3.0f)) return nullptr;
    lb::GameObject* go = hit.gameObject();
    return go && go->CompareTag(scene_tag::Floor) ? go->GetComponent<CustomTag>() : nullptr;
  }
};

// Works on the layout data alone; no scene is built. A missing room or a class room without doors
// ends the test at once, because the lines after it would dereference them.
TEST(SchoolLayoutTest, HasEveryRoomAndEachClassRoomOpensOntoItsHall) {
  auto layout = RealLayout();
  ASSERT_TRUE(layout);
  for (const char* name : kClassRooms) {
    const content::LayoutRoom* room = layout->FindRoom(name);
    ASSERT_NE(room, nullptr) << name;
    EXPECT_EQ(room->type, RoomType::ClassRoom) << name;
    ASSERT_FALSE(room->doors.empty()) << name;
    // The main door's outside spot lies on a floor of the hall with the room's letter.
    const content::LayoutDoor& d = room->doors[0];
    const LayoutRect& r = room->rect;
    Vector3 outside;
    // `at` is measured along the door's wall from the wall's lower end, on x for south and north
    // walls and on z for west and east ones. For a room with xMin 10 and zMin 5, a south door at 2
    // gives the spot (12, 0, 4), which is 1 m beyond the wall.
    switch (d.side) {
      case content::WallSide::South:
        outside = {r.xMin + d.at, 0, r.zMin - 1.0f};
        break;
      case content::WallSide::North:
        outside = {r.xMin + d.at, 0, r.zMax + 1.0f};
        break;
      case content::WallSide::West:
        outside = {r.xMin - 1.0f, 0, r.zMin + d.at};
        break;
      case content::WallSide::East:
        outside = {r.xMax + 1.0f, 0, r.zMin + d.at};
        break;
    }
    // Stays empty when the spot lies on no hall rectangle, and the comparison with the room's
    // letter then fails too.
    std::string hallLabel;
    for (const auto& hall : layout->halls) {
      for (const auto& hr : hall.rects) {
        if (hr.Contains(outside.x, outside.z)) hallLabel = hall.label;
      }
    }
    EXPECT_EQ(hallLabel, std::string(1, name[0])) << name;
  }
  int side = 0, utility = 0;
  for (const auto& room : layout->rooms) {
    if (room.type == RoomType::SideRoom) ++side;
    if (room.type == RoomType::UtilityRoom) {
      ++utility;
      EXPECT_GE(room.keySpots.size(), 2u) << room.name;
    }
  }
  EXPECT_GE(side, 2);
  EXPECT_GE(utility, 2);
  ASSERT_NE(layout->FindRoom("Storage"), nullptr);
  EXPECT_TRUE(layout->FindRoom("Storage")->hasPowerSwitch);
  ASSERT_NE(layout->FindRoom("StaffRoom"), nullptr);
  EXPECT_EQ(layout->FindRoom("StaffRoom")->type, RoomType::StaffRoom);
  // Roughly 60 x 40 m and four labelled halls.
  EXPECT_NEAR(layout->outer.rect.width(), 60.0f, 5.0f);
  EXPECT_NEAR(layout->outer.rect.depth(), 40.0f, 5.0f);
  std::vector<std::string> labels;
  for (const auto& hall : layout->halls) labels.push_back(hall.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"A", "B", "C", "D"}));
  // Rooms never overlap each other (shared walls only).
  for (size_t i = 0; i < layout->rooms.size(); ++i) {
    // Starting at i + 1 compares each pair once and no room with itself.
    for (size_t k = i + 1; k < layout->rooms.size(); ++k) {
      const auto& a = layout->rooms[i].rect;
      const auto& b = layout->rooms[k].rect;
      // Two rectangles overlap only if their ranges overlap on both axes. The 1 cm slack lets
      // rooms share a wall: with one room ending at x = 10 and the next starting there, 10 < 10 -
      // 0.01 is false and no overlap is reported.
      EXPECT_FALSE(a.xMin < b.xMax - 0.01f && b.xMin < a.xMax - 0.01f && a.zMin < b.zMax - 0.01f &&
                   b.zMin < a.zMax - 0.01f)
          << layout->rooms[i].name << " overlaps " << layout->rooms[k].name;
    }
  }
}

TEST(SchoolSceneTest, EveryClassRoomHasItsMarkers) {
  BuiltSchool school;
  ASSERT_TRUE(school.layout);
  ASSERT_NE(AIRoomManager::instance, nullptr);
  for (const char* name : kClassRooms) {
    SCOPED_TRACE(name);
    AIRoom* room = school.Room(name);
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->door.size(), 1u);
    ASSERT_TRUE(room->door[0]);
    EXPECT_NE(room->door[0]->gameObject().name().find("door"), std::string::npos);
    EXPECT_EQ(room->door[0]->pointsOfInteraction.size(), 2u);
    int faces = 0;
    // Trigger colliders are left out of the count, so a trigger volume added below the door does
    // not change the result.
    for (auto* c : room->door[0]->gameObject().GetComponentsInChildren<lb::Collider>()) faces += c->isTrigger() ? 0 : 1;
    EXPECT_EQ(faces, 2);  // one collider per door face

    EXPECT_GE(room->lockers.size(), 2u);
    EXPECT_LE(room->lockers.size(), 3u);
    for (const auto& locker : room->lockers) {
      ASSERT_TRUE(locker);
      EXPECT_EQ(locker->gameObject().name(), scene_object::Locker);
      EXPECT_EQ(locker->pointsOfInteraction.size(), 2u);
      // The link has to hold both ways: the room lists the locker, and the locker points back to
      // that same room.
      EXPECT_EQ(locker->room.get(), room);
      // The floor inside carries this locker.
      const CustomTag* tag = school.FloorTagAt(locker->transform().parent()->position());
      ASSERT_NE(tag, nullptr);
      EXPECT_EQ(tag->aiFloorType, AIFloor::Locker);
      EXPECT_EQ(tag->locker.get(), locker.get());
      EXPECT_EQ(tag->room.get(), room);
      // A player anywhere inside a locker is found in that locker, not in a neighbour earlier in
      // the list (the lookup takes the first locker within 2 m).
      const Vector3 inside = locker->transform().parent()->position();
      // Tries the middle and two opposite points about 0.22 m from it (0.18 by 0.13 m). With the 2
      // m lookup, a locker earlier in the list that lies in the direction of such an offset has to
      // be more than about 2.22 m away, middle to middle.
      for (const Vector3& offset : {Vector3{0, 0, 0}, Vector3{0.18f, 0, 0.13f}, Vector3{-0.18f, 0, -0.13f}}) {
        EXPECT_EQ(room->GetLockerAtTheGivenPosition(inside + offset), locker.get()) << "offset " << offset.x;
      }
    }
    ASSERT_TRUE(room->lightSwitch);
    EXPECT_NE(room->lightSwitch->gameObject().name().find("switch"), std::string::npos);
    EXPECT_GE(room->gameObject().GetComponentsInChildren<lb::Light>(true).size(), 1u);
    EXPECT_GE(room->keySpawnPoints.size(), 2u);
    ASSERT_EQ(room->pointsForWaitingPlayer.size(), 3u);
    EXPECT_FALSE(room->pointsForWaitingInside.empty());
    ASSERT_TRUE(room->roomPoint);
    EXPECT_EQ(room->roomPoint->wayPointType, WayPointType::Room);
    EXPECT_EQ(room->roomPoint->room.get(), room);
    ASSERT_EQ(room->stalkPoints.size(), 1u);
    EXPECT_TRUE(room->stalkPoints[0]->isDoorStalkPoint);
    EXPECT_FALSE(room->stalkPoints[0]->hideBackStalkPoint.empty());
    // The board has to carry four slots whose names are the prefix followed by 0, 1, 2 and 3; a
    // gap in that numbering fails the test.
    lb::Transform* board = room->transform().Find("Board");
    ASSERT_NE(board, nullptr);
    for (int k = 0; k < 4; ++k) EXPECT_NE(board->Find(scene_object::DigitSlotPrefix + std::to_string(k)), nullptr);

    // The room's floor at its middle and the spot outside its door.
    const CustomTag* floor = school.FloorTagAt(room->roomPoint->transform().position());
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->aiFloorType, AIFloor::Room);
    EXPECT_EQ(floor->room.get(), room);
    // Entry 0 of the waiting points is taken as the spot outside the door, so the order of that
    // list matters. The floor there has to be a hall floor whose tag is the room's letter, "A" for
    // A1.
    const CustomTag* outside = school.FloorTagAt(room->pointsForWaitingPlayer[0]->transform().position());
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->aiFloorType, AIFloor::Hall);
    EXPECT_EQ(outside->Tag, std::string(1, name[0]));
  }
}

TEST(SchoolSceneTest, HallFloorsCarryLabelAndCameraAndWaypointsCoverThem) {
  BuiltSchool school;
  ASSERT_TRUE(school.layout);
  for (const auto& hall : school.layout->halls) {
    for (const auto& r : hall.rects) {
      // Samples the middle of each hall rectangle, so whatever stands exactly there must not be
      // the first thing a ray from above meets.
      const CustomTag* tag = school.FloorTagAt(r.Center());
      ASSERT_NE(tag, nullptr) << hall.label;
      EXPECT_EQ(tag->aiFloorType, AIFloor::Hall);
      EXPECT_EQ(tag->Tag, hall.label);
      EXPECT_EQ(tag->cameraRecordTag, hall.camera);
      // A hall floor belongs to no room; the room link is set on the floors inside rooms and
      // lockers.
      EXPECT_EQ(tag->room.get(), nullptr);
    }
  }
  auto* group = school.engine->FindObjectOfType<WaypointGroup>();
  ASSERT_NE(group, nullptr);
  // The group's list and its children in the hierarchy have to agree in number, so a waypoint
  // placed under the group but left out of the list is noticed.
  EXPECT_EQ(static_cast<int>(group->Waypoints.size()), group->transform().childCount());
  EXPECT_GT(group->Waypoints.size(), 30u);
  auto* stalk = school.engine->FindObjectOfType<StalkPointGroup>();
  ASSERT_NE(stalk, nullptr);
  // The ten class rooms account for ten of the 14, which leaves at least four for the halls.
  EXPECT_GE(stalk->StalkPoints.size(), 14u);  // a door spot per class room plus hall corners
  // Every watching spot, fallbacks included, has somewhere to fall back to.
  for (StalkPoint* point : school.engine->FindObjectsOfType<StalkPoint>(true)) {
    EXPECT_FALSE(point->hideBackStalkPoint.empty()) << point->gameObject().name();
    // A list that is not empty could still hold unset entries, so each one is checked as well.
    for (const auto& fallback : point->hideBackStalkPoint) EXPECT_TRUE(fallback) << point->gameObject().name();
  }
}

// A door's watching spot is useful only where the stalker, standing there, can watch the player
// inside: the spot faces the player (within 45 degrees), its eye has a clear line to the player's
// head while the raised point above the spot has not, and the player is more than 8 m away.
// Every class room must have such places for a standing player's head, seen through the open
// door (the fixture opens every door).
TEST(SchoolSceneTest, EachDoorWatchingSpotWatchesPartOfItsRoom) {
  // Watched through the doorway: every door stands open, as the stalker sees a room she watches.
  BuiltSchool school([](SchoolLayout& l) {
    // Runs on the layout copy before the build, so the doors are created open and no frames are
    // needed to swing them.
    for (auto& room : l.rooms) {
      for (auto& d : room.doors) d.openAngle = 90.0f;
    }
  });
  ASSERT_TRUE(school.layout);
  for (const char* name : kClassRooms) {
    SCOPED_TRACE(name);
    const AIRoom* room = school.Room(name);
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->stalkPoints.size(), 1u);
    const StalkPoint* spot = room->stalkPoints[0].get();
    ASSERT_TRUE(spot->midPoint && spot->pointer);
    const content::LayoutRoom* data = school.layout->FindRoom(name);
    int watched = 0;
    // Samples head positions on a 0.5 m grid that starts 0.5 m inside the walls. A room of 8 by 6
    // m gives 15 by 11, that is 165 positions.
    for (float x = data->rect.xMin + 0.5f; x < data->rect.xMax; x += 0.5f) {
      for (float z = data->rect.zMin + 0.5f; z < data->rect.zMax; z += 0.5f) {
        const Vector3 head{x, data->floorY + 1.6f, z};
        const Vector3 eye = spot->midPoint->transform().position();
        const Vector3 toHead = head - spot->pointer->transform().position();
        const bool facing = Vector3::Angle(spot->pointer->transform().forward(), toHead) < 45.0f;
        // Linecast returns true when something is in the way. A position therefore counts when the
        // line from the leaning eye is free and the line from the raised point over the spot is
        // blocked: the stalker sees the player only by leaning out.
        if (facing && Vector3::Distance(spot->transform().position(), head) > 8.0f &&
            !school.physics->Linecast(eye, head) && school.physics->Linecast(spot->stalkMid, head)) {
          ++watched;
        }
      }
    }
    EXPECT_GE(watched, 4);
  }
}

// What a ray meets at a closed door or a locker is the object the game looks up by name: a door
// face named exactly "door" carrying the door's marker (the stalker's 2 m door probe from her
// hip height), the locker leaf named exactly "locker" carrying its marker.
TEST(SchoolSceneTest, RaysMeetDoorsAndLockersUnderTheirLookupNames) {
  // The doors are built closed, since an open leaf would no longer stand in the path of the rays
  // below.
  BuiltSchool school([](SchoolLayout& l) {
    for (auto& room : l.rooms) {
      for (auto& d : room.doors) d.openAngle = 0.0f;
    }
  });
  ASSERT_TRUE(school.layout);
  for (const char* name : kClassRooms) {
    SCOPED_TRACE(name);
    AIRoom* room = school.Room(name);
    ASSERT_NE(room, nullptr);
    AIInteractibleObject* door = room->door[0].get();
    const lb::Bounds leaf = door->gameObject().GetComponentsInChildren<lb::Collider>()[0]->bounds();
    for (const auto& spot : door->pointsOfInteraction) {
      const Vector3 from = spot->transform().position() + Vector3::up();
      Vector3 towards = leaf.center - spot->transform().position();
      // Drops the height difference so that the ray runs level, 1 m above the spot. With it kept,
      // a leaf centre 1 m above the spot would tilt a ray that already starts 1 m up further
      // upwards.
      towards.y = 0.0f;
      lb::RaycastHit hit;
      ASSERT_TRUE(school.physics->Raycast(from, towards.normalized(), hit, 2.0f));
      EXPECT_EQ(hit.gameObject()->name(), "door");
      auto* marker = hit.gameObject()->GetComponent<AIInteractibleObject>();
      ASSERT_NE(marker, nullptr);
      EXPECT_EQ(marker->room.get(), room);
      // The face that was hit may carry a marker other than the one the room lists, so both have
      // to name the same nearest point when asked from the same place.
      EXPECT_EQ(marker->GetNearestDoorPoint(from), door->GetNearestDoorPoint(from));
    }
    for (const auto& locker : room->lockers) {
      auto* collider = locker->gameObject().GetComponent<lb::Collider>();
      ASSERT_NE(collider, nullptr);
      EXPECT_EQ(locker->gameObject().layer(), content::kInteractLayer);
      const Vector3 from = locker->pointsOfInteraction[0]->transform().position() + Vector3::up() * 1.2f;
      lb::RaycastHit hit;
      // Unlike the door ray, this one aims straight at the middle of the collider, height
      // included. Comparing addresses rather than names then makes sure that a neighbouring locker
      // was not hit instead.
      ASSERT_TRUE(school.physics->Raycast(from, (collider->bounds().center - from).normalized(), hit, 3.0f));
      EXPECT_EQ(hit.gameObject(), &locker->gameObject());
    }
  }
}

TEST(SchoolSceneTest, PlayerStartHas15MetresOfClearHallAhead) {
  BuiltSchool school;
  ASSERT_TRUE(school.layout);
  const auto& start = school.layout->playerStart;
  // Turns the forward axis about the vertical by the start's yaw, so the direction stays level and
  // the ray keeps its height over all 15 m.
  const Vector3 facing = lb::Quaternion::Euler(0, start.yaw, 0) * Vector3::forward();
  // Three heights are tried, because a single ray could pass over a low obstacle or under a high
  // one.
  for (float h : {0.3f, 1.0f, 1.7f}) {
    EXPECT_FALSE(school.physics->Raycast(start.at + Vector3::up() * h, facing, 15.0f)) << "blocked at height " << h;
  }
  const CustomTag* first = school.FloorTagAt(start.at);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->aiFloorType, AIFloor::Hall);
  // Takes 16 samples, from 0 to 15 m inclusive. A gap in the floor gives a null tag, and a stretch
  // that belongs to a room or locker gives the wrong floor type.
  for (float d = 0.0f; d <= 15.0f; d += 1.0f) {
    const CustomTag* tag = school.FloorTagAt(start.at + facing * d);
    ASSERT_NE(tag, nullptr) << "no floor " << d << " m ahead";
    EXPECT_EQ(tag->aiFloorType, AIFloor::Hall);
  }
}

TEST(SchoolSceneTest, TheNavmeshReachesEveryClassRoomFromThePlayerStart) {
  BuiltSchool school;
  ASSERT_TRUE(school.layout);
  auto& nav = school.engine->Get<lb::NavigationWorld>();
  ASSERT_TRUE(nav.hasNavMesh());
  for (const auto& room : school.layout->rooms) {
    if (room.type != RoomType::ClassRoom) continue;
    lb::NavMeshPath path;
    ASSERT_TRUE(
        nav.CalculatePath(school.layout->playerStart.at, room.rect.Center(room.floorY), lb::kNavMeshAllAreas, path));
    // The return value alone does not settle it: the status has to rule out a path that stops
    // partway, and the last corner has to lie within 0.5 m of the room's middle. The check for
    // corners comes first because back() on an empty list is undefined.
    EXPECT_EQ(path.status, lb::NavMeshPathStatus::PathComplete) << room.name;
    ASSERT_FALSE(path.corners.empty()) << room.name;
    EXPECT_LT(lb::Vector3::Distance(path.corners.back(), room.rect.Center(room.floorY)), 0.5f) << room.name;
  }
}

TEST(SchoolSceneTest, MovementFeaturesExist) {
  BuiltSchool school;
  ASSERT_TRUE(school.layout);
  const auto& l = *school.layout;
  ASSERT_FALSE(l.ladders.empty());
  EXPECT_NE(school.engine->FindWithTag(scene_tag::Ladder), nullptr);
  EXPECT_NE(school.engine->FindWithTag(scene_tag::StartCrawl), nullptr);
  EXPECT_NE(school.engine->FindWithTag(scene_tag::Water), nullptr);
  // A low passage: crouch room below, standing height not.
  ASSERT_FALSE(l.lowPassages.empty());
  const auto& low = l.lowPassages[0];
  // The underside is the centre minus half the height: a block centred at 2.0 m and 1.0 m high
  // leaves 1.5 m, which lies in the accepted range of 1.4 to 2.0 m.
  const float under = low.center.y - low.size.y * 0.5f;
  EXPECT_GT(under, 1.4f);
  EXPECT_LT(under, 2.0f);
  lb::RaycastHit hit;
  // Measures the same clearance in the built scene with a ray going up from just above the floor,
  // so the layout's numbers and the real collider have to agree within 1 cm.
  ASSERT_TRUE(school.physics->Raycast({low.center.x, 0.1f, low.center.z}, Vector3::up(), hit, 3.0f));
  EXPECT_NEAR(hit.point.y, under, 0.01f);
  // A ramp steeper than the 45 degree slope limit.
  ASSERT_FALSE(l.ramps.empty());
  // The absolute value accepts ramps that rise in either direction.
  EXPECT_GT(std::fabs(l.ramps[0].pitch), 45.0f);
  // The open shaft: from the floor's level straight down more than 8 m, onto the basement floor.
  ASSERT_FALSE(l.shafts.empty());
  const Vector3 shaftTop = l.shafts[0].rect.Center(1.0f);
  ASSERT_TRUE(school.physics->Raycast(shaftTop, Vector3::down(), hit, 20.0f));
  EXPECT_GT(0.0f - hit.point.y, 8.0f);  // the hall floor is at 0
  EXPECT_TRUE(hit.gameObject()->CompareTag(scene_tag::Floor));
  // The ladder's volume reaches from the basement floor to the hall floor.
  lb::GameObject* ladder = school.engine->FindWithTag(scene_tag::Ladder);
  auto bounds = ladder->GetComponent<lb::Collider>()->bounds();
  // `hit` still holds the result of the shaft ray, so its height is the basement floor; another
  // ray in between would change the meaning of this check. With that floor at -9 m, the ladder has
  // to reach down to -8.9 m or lower and up to at least 0.5 m.
  EXPECT_LE(bounds.min().y, hit.point.y + 0.1f);
  EXPECT_GE(bounds.max().y, 0.5f);
}

TEST(SchoolScenesTest, SceneListAndDefaults) {
  auto engine = testing_support::MakeGameEngine();
  content::RegisterScenes(*engine);
  auto& scenes = engine->scenes();
  EXPECT_EQ(scenes.IndexOf(scene_name::MainMenu), 0);
  EXPECT_EQ(scenes.IndexOf(scene_name::Loading), 1);
  EXPECT_EQ(scenes.IndexOf(scene_name::School), 2);
  // Looks up the last entry through the scene count, so scenes may be added in the middle of the
  // list as long as the empty one stays at the end.
  EXPECT_EQ(scenes.NameOf(scenes.sceneCountInBuildSettings() - 1), scene_name::Empty);
  EXPECT_EQ(content::DefaultHeadlessScene(), scene_name::School);
  EXPECT_EQ(content::DefaultWindowedScene(), scene_name::MainMenu);
  // The constant used by the builder and the layer's registered name are kept separately, and this
  // ties them together.
  EXPECT_EQ(lb::Layers::NameToLayer("Interact"), content::kInteractLayer);
}

TEST(SchoolLayoutTest, BadLayoutsAreClearErrors) {
  auto valid = lb::Json::parse(std::ifstream(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset)));
  struct Case {
    const char* what;
    std::function<void(lb::Json&)> spoil;
    const char* errorPart;
  };
  // The edits index into the real layout, so that file has to keep at least three rooms, a door on
  // the first room, one hall and two stalk points. The last string of a case is only a part of the
  // expected message, often the path of the faulty entry.
  const Case cases[] = {
      {"not an object", [](lb::Json& j) { j = lb::Json::array(); }, "expected an object"},
      {"no rooms", [](lb::Json& j) { j.erase("rooms"); }, "rooms: missing"},
      {"rect of three numbers",
       [](lb::Json& j) {
         j["rooms"][2]["rect"] = lb::Json::array({1, 2, 3});
       },
       "rooms[2].rect"},
      {"empty rect",
       [](lb::Json& j) {
         // All four entries are valid numbers, but the rectangle they describe has no area.
         j["rooms"][0]["rect"] = lb::Json::array({5, 5, 5, 9});
       },
       "empty rectangle"},
      {"unknown room type", [](lb::Json& j) { j["rooms"][1]["type"] = "Gym"; }, "unknown room type \"Gym\""},
      {"door side", [](lb::Json& j) { j["rooms"][0]["doors"][0]["side"] = "up"; }, "rooms[0].doors[0].side"},
      {"text for a number", [](lb::Json& j) { j["halls"][0]["camera"] = "zero"; },
       "halls[0].camera: expected an integer"},
      {"duplicate room", [](lb::Json& j) { j["rooms"][1]["name"] = j["rooms"][0]["name"]; }, "duplicate room"},
      {"no player start", [](lb::Json& j) { j.erase("playerStart"); }, "playerStart: missing"},
      {"watching spot without fallbacks", [](lb::Json& j) { j["stalkPoints"][0]["fallbacks"] = lb::Json::array(); },
       "stalkPoints[0].fallbacks: at least one fallback spot is needed"},
      {"eye leaning out too far", [](lb::Json& j) { j["stalkPoints"][1]["peek"] = 4.0; },
       "stalkPoints[1].peek: must be 0 to 1.5 m"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the edits from adding up, so an error can come only from
    // this case's change.
    lb::Json j = valid;
    c.spoil(j);
    SchoolLayout out;
    std::string error;
    EXPECT_FALSE(content::ParseSchoolLayout(j, out, error)) << c.what;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.what << ": " << error;
  }
  SchoolLayout ok;
  std::string error;
  // The unchanged document has to parse. If it did not, the cases above could be failing for a
  // reason of their own in the file.
  EXPECT_TRUE(content::ParseSchoolLayout(valid, ok, error)) << error;
}

TEST(SchoolLayoutTest, MissingOrGarbageFileGivesOneErrorAndAnEmptyScene) {
  const std::string folder = testing_support::ScratchFolder();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the loader opens it. The text breaks off inside an object; the second path is not
  // written at all.
  std::ofstream(folder + "garbage.json") << "{\"rooms\": [ {\"name\": \"A1\", ";
  for (const std::string& path : {folder + "garbage.json", folder + "missing.json"}) {
    auto engine = testing_support::MakeGameEngine();
    engine->scenes().Register(content::MakeLayoutScene("Broken", path));
    // The capture starts before the load, so it counts whatever the load and the following frames
    // log.
    lb::LogCapture log;
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Broken"));
    // Several frames are stepped so that an error repeated on each frame would push the count
    // above one.
    testing_support::StepFrames(*engine, 3);
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1) << path;
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, path)) << path;
    EXPECT_EQ(engine->FindObjectOfType<AIRoom>(), nullptr);
  }
}

}  // namespace
