#pragma once
// Kinds of the building's dynamic objects (doors, drawers, levers, valves, movables), shared by the
// building model, the builders and the world objects.

enum class Type_Dynamic { Door = 0, Drawer = 1, Lever = 2, Valve = 3, MovableInteract = 4 };
enum class Type_Use { Normal = 0, Locked = 1, Jammed = 2 };
enum class Type_Interact { Mouse = 0, Animation = 1 };
enum class Type_Key { Script = 0, Inventory = 1 };
