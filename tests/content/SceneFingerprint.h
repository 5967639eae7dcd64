#pragma once
// A text fingerprint of every object an engine holds, for telling whether two builds of a scene
// are the same. One line per object in creation order (the order in which the engine wakes
// components, lists found objects and hands colliders to the physics world, so it is part of
// what a build produces): its index, path, parent and place among its siblings, active flag, tag,
// layer and local transform. Under it one line per component: type name, enabled flag, the
// registered fields, and what the reflection does not list: the mesh, the materials and the
// object references the level's components hold (as "@object" or "@object.component" indices).
// Numbers are rounded to 1e-4, so the text does not depend on the last bits of a float.
//
// The scene-wide state a level build sets is included too: the night render settings, the
// navmesh bake mask, the names of the layers in use and every material the renderers use.
#include <string>

namespace lb {
class Engine;
}

namespace testing_support {

std::string SceneFingerprint(lb::Engine& engine);

}  // namespace testing_support
