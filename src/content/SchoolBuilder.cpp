#include "content/SchoolBuilder.h"

#include "building/SceneNames.h"
#include "content/SavedGameMode.h"
#include "content/school/BasementBuilder.h"
#include "content/school/BoardBuilder.h"
#include "content/school/CctvBuilder.h"
#include "content/school/DeadBodyBuilder.h"
#include "content/school/DoorBuilder.h"
#include "content/school/ExitBuilder.h"
#include "content/school/FurnitureBuilder.h"
#include "content/school/KeyBuilder.h"
#include "content/school/KeypadBuilder.h"
#include "content/school/LightBuilder.h"
#include "content/school/LockerBuilder.h"
#include "content/school/MarkerBuilder.h"
#include "content/school/MarkerReach.h"
#include "content/school/MovementFeatureBuilder.h"
#include "content/school/PickupBuilder.h"
#include "content/school/PropsBuilder.h"
#include "content/school/RoomBuilder.h"
#include "content/school/SaveableBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "content/school/ShaftBuilder.h"
#include "content/school/SwitchBuilder.h"
#include "content/school/VelmoraBuilder.h"
#include "content/school/WaterBuilder.h"
#include "effects/WorldEffectsReport.h"
#include "game/DifficultyDirector.h"
#include "game/GameChoice.h"
#include "game/GameManagerRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/navigation/NavigationWorld.h"
#include "player/PlayerRig.h"

namespace content {
namespace {

// One builder per kind of object. A new kind is one more builder here and one call below, at the
// place in the order where its objects belong: the order objects are made in is the order the
// engine wakes their components and lists them (rooms, waypoints, spawn spots), so it is kept.
struct SchoolBuilders {
  explicit SchoolBuilders(SchoolBuildContext& context)
      : rooms(context),
        doors(context),
        lockers(context),
        switches(context),
        lights(context),
        markers(context),
        boards(context),
        cctv(context),
        furniture(context),
        exit(context),
        keypad(context),
        keys(context),
        movement(context),
        shafts(context),
        water(context),
        stalker(context) {}

  RoomBuilder rooms;
  DoorBuilder doors;
  LockerBuilder lockers;
  SwitchBuilder switches;
  LightBuilder lights;
  MarkerBuilder markers;
  BoardBuilder boards;
  CctvBuilder cctv;
  FurnitureBuilder furniture;
  ExitBuilder exit;
  KeypadBuilder keypad;
  KeyBuilder keys;
  MovementFeatureBuilder movement;
  ShaftBuilder shafts;
  WaterBuilder water;
  VelmoraBuilder stalker;
};

void BuildRoom(SchoolBuilders& b, const LayoutRoom& data) {
  // The room itself comes first because the site it returns is what the later steps for this room
  // take.
  const RoomSite site = b.rooms.BuildRoom(data);
  b.doors.BuildRoomDoors(site);
  b.lockers.BuildRoomLockers(site);
  b.switches.BuildLightSwitch(site);
  // The lamps are built while this call's argument is evaluated, after the light switch above, so
  // both exist when they are connected.
  b.switches.ConnectLamps(site, b.lights.BuildRoomLamps(site));
  b.lights.BuildStandLamps(site);
  b.markers.BuildRoomSpots(site);
  b.markers.BuildRoomWaypoint(site);
  b.markers.BuildRoomStalkPoint(site);
  b.boards.BuildRoomBoard(site);
  b.cctv.BuildRoomMonitors(site);
  b.furniture.BuildRoomFurniture(site);
  b.switches.BuildPowerSwitch(site);
}

void BuildHall(SchoolBuilders& b, const LayoutHall& hall) {
  lb::GameObject* hallObject = b.rooms.BuildHall(hall);
  // A hall may consist of several rectangles: one with three gets three sections and three rounds
  // of waypoints, but its lamps and camera are handled once for the whole hall, after the loop.
  for (const auto& rect : hall.rects) {
    b.rooms.BuildHallSection(hallObject, hall, rect);
    b.markers.BuildHallWaypoints(hall, rect);
  }
  b.lights.BuildHallLamps(hallObject, hall);
  b.cctv.BuildHallCamera(hallObject, hall);
}

void BuildFeatures(SchoolBuildContext& context, SchoolBuilders& b) {
  context.features = context.Child(context.root, "Features", lb::Vector3::zero());
  b.movement.BuildLadders();
  b.movement.BuildCrawlZones();
  b.movement.BuildLowPassages();
  b.movement.BuildRamps();
  b.furniture.BuildPartitions();
  b.shafts.BuildShafts();
  b.shafts.BuildBasements();
  b.water.BuildWater();
  b.water.BuildSoundVolumes();
  DeadBodyBuilder(context).BuildFallingHeads();
}

}  // namespace

void DefineGameLayers() {
  // A negative index means the name is not defined yet. Scene registration and BuildSchool both
  // call this function, so the check keeps the second call from defining the layers again.
  if (lb::Layers::NameToLayer("Interact") < 0) lb::Layers::Define(kInteractLayer, "Interact");
  if (lb::Layers::NameToLayer("Examine") < 0) lb::Layers::Define(kExamineLayer, "Examine");
}

lb::GameObject* BuildSchool(lb::Engine& engine, const SchoolLayout& layout, const SchoolBuildOptions& options) {
  DefineGameLayers();
  // A save to load is played in its own mode and shows its own seed; a seed chosen on the New game
  // screen is in force before anything of the school draws.
  GameChoice& choice = engine.Get<GameChoice>();
  if (const std::optional<SavedMode> saved = SavedModeToLoad()) {
    choice.mode = saved->mode;
    choice.nextSeed = saved->seed;
  }
  choice.TakeSeed();
  const difficulty::Table modes = difficulty::LoadTable();
  SchoolBuildContext context(engine, layout, options);
  // Door leaves, locker doors, switches and keys move or vanish: they are not walkable ground
  // nor walls for the navmesh (doors block paths through their obstacles instead).
  engine.Get<lb::NavigationWorld>().bakeMask = ~lb::LayerMask::Of(kInteractLayer);
  context.root = engine.CreateGameObject(scene_object::SchoolRoot);
  SchoolBuilders b(context);

  b.markers.BuildGroups();
  b.rooms.BuildOuterWalls();
  b.lights.BuildNightLighting();
  for (const auto& room : layout.rooms) BuildRoom(b, room);
  for (const auto& hall : layout.halls) BuildHall(b, hall);
  b.cctv.BuildCameraSystem();
  b.markers.BuildStalkPoints();
  b.keypad.BuildKeypad(b.exit.BuildExit());
  b.keys.BuildKeysAndDirector();
  BuildFeatures(context, b);
  if (DifficultyDirector::StalkerWanted(engine, modes)) b.stalker.BuildStalker();
  b.markers.BuildPatrolMarkers();
  // Once the navmesh is baked: every marker stands where her paths reach it.
  context.root->AddComponent<MarkerReach>()->from = layout.stalkerStart;
  b.furniture.BuildSetDressing();
  PickupBuilder(context).BuildPickups();
  BasementBuilder(context).BuildBasementDwellers();
  PropsBuilder(context).BuildProps();
  BuildAutosaves(context);

  world_effects_report::Register(engine, context.root);
  if (options.withGameManager) CreateGameManagerObject(engine);
  if (options.withPlayer) CreatePlayerRig(engine, layout.playerStart.at, layout.playerStart.yaw);
  AddSaveObjects(engine, *context.root);
  DifficultyDirector::Install(engine, *context.root, modes);
  return context.root;
}

}  // namespace content
