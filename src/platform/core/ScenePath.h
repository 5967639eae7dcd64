#pragma once
// Stable text addresses of scene objects, for saving references:
//     School/Hall[1]/Door            a game object: names from its root down, joined by '/'
//     School/Hall[1]/Door:BoxCollider[2]   a component: its object, ':' and its type name
//     ~NotificationLine/Text         an object under a template root (templates are kept apart)
// "[k]" is the 0-based occurrence among siblings of the same name (roots: among root objects of
// the same name in creation order; children: in sibling order). It is written only when the name
// repeats there and read as 0 when absent. For components it counts components of the same type
// name on the object. '\' escapes '/', ':', '[', ']', '\' in names and a leading '~'.
// A Transform is addressed by its game object's path.
//
// Paths depend only on names and order, so they survive a rebuild of the same scene; renaming or
// reordering objects of the same name changes them. Resolving walks the root list and one child
// list per segment; it does not allocate beyond the parsed segment names.
#include <string>
#include <string_view>

namespace lb {

class Component;
class Engine;
class GameObject;
class Object;

class ScenePath {
 public:
  static std::string Of(const GameObject& object);
  // Empty for a component not attached to an object.
  static std::string Of(const Component& component);
  // The game object or component at `path`, inactive ones included; null when nothing is there
  // or the path is malformed. Never logs: callers report a miss in their own terms.
  static Object* Resolve(const Engine& engine, std::string_view path);
};

}  // namespace lb
