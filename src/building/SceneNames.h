#pragma once
// The names and tags of the scene's objects, and the names of the scenes, that more than one place
// agrees on: the builder that makes an object and the code that finds it, or tells it by name or
// tag in a ray or a trigger. Each is declared once here, as the messages are; the text is what the
// scene, the layout data and the dump show. Character arrays, so each stands wherever its text
// would (a std::string, a string_view, a comparison).
#include "platform/core/Tags.h"

namespace scene_tag {
using lb::tags::MainCamera;  // the player's camera
using lb::tags::Untagged;
inline constexpr char Player[] = "Player";          // the player root
inline constexpr char Zombie[] = "Zombie";          // what a patrol point watches for besides the player
inline constexpr char Flesh[] = "Flesh";            // a body's limbs: a shot there wounds and hurts
inline constexpr char Floor[] = "Floor";            // walkable ground: footsteps, her floor checks
inline constexpr char Door[] = "Door";              // door leaves and their side faces
inline constexpr char Water[] = "Water";            // water surfaces
inline constexpr char Ladder[] = "Ladder";          // ladder volumes
inline constexpr char StartCrawl[] = "StartCrawl";  // crawl-space volumes
// What the interaction ray does with an object it cannot use: only drag it, drag it, read it,
// look at it closely.
inline constexpr char OnlyGrab[] = "OnlyGrab";
inline constexpr char Grab[] = "Grab";
inline constexpr char Paper[] = "Paper";
inline constexpr char Examine[] = "Examine";
inline constexpr char Dynamic[] = "Dynamic";  // a physics-driven door, drawer or valve (DynamicObjectController)  // a
                                              // thing to turn in the hand (ExamineItem)
}  // namespace scene_tag

namespace scene_object {
inline constexpr char GameManager[] = "GAMEMANAGER";            // the level's hub (Drevn_GameManager, ConfigHandler)
inline constexpr char MenuConfig[] = "MenuConfig";              // the menu scene's settings holder
inline constexpr char PlayerRoot[] = "FPSPLAYER";               // the player root, tagged Player
inline constexpr char PlayerHead[] = "head";                    // the player's head, what her sight looks for
inline constexpr char PlayerBody[] = "_FPSPlayer";              // the player's body sensor, what trigger volumes feel
inline constexpr char InventoryDropPos[] = "InventoryDropPos";  // where dropped items appear
inline constexpr char Tutorial[] = "Tutorial";                  // the tutorial's screen
inline constexpr char SchoolRoot[] = "School";                  // the root of the built school
inline constexpr char Locker[] = "locker";                      // a locker's door: the name tells a locker
inline constexpr char CeilingLights[] = "CeilingLights";        // a room's lamps
inline constexpr char DigitSlotPrefix[] = "DigitSlot";          // a board's digit slots: DigitSlot0, ...
inline constexpr char Velmora[] = "Velmora";                    // the stalker's root
inline constexpr char Face[] = "Face";    // her head's face piece, which her face (VelmoraFace) drives
inline constexpr char Mouth[] = "Mouth";  // and its mouth
}  // namespace scene_object

namespace scene_name {
inline constexpr char MainMenu[] = "MainMenu";
inline constexpr char Loading[] = "Loading";  // the loading scene between levels
inline constexpr char School[] = "School";    // the level
inline constexpr char Empty[] = "Empty";
}  // namespace scene_name
