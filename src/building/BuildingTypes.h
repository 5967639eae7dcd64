#pragma once
// Enumerations of the building model the stalker reasons over. Values are stored by their
// integer in authored data and saves, so they never change.

// Kind of room. Only class rooms are locked and receive keys.
enum class RoomType { ClassRoom = 0, StaffRoom = 1, SideRoom = 2, UtilityRoom = 3 };

// What a floor surface belongs to: outside any room, a room, the inside of a locker, a hall.
enum class AIFloor { Normal = 0, Room = 1, Locker = 2, Hall = 3 };

// `Room` marks the waypoint at a room's middle; every other search waypoint is `Normal`.
enum class WayPointType { Normal = 0, Room = 1 };

// Declared for authoring; no behaviour reads it.
enum class AIInteractibleType { Door = 0, Switch = 1 };
