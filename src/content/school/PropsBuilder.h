#pragma once
// What the player can handle in the school: loose things to carry and throw (chairs, bins, books,
// boxes, a ball), papers to read and objects to turn in the hand, drawers that slide, a door that
// swings on its hinge, a valve that turns, and the few scare triggers. Where they are is data
// ("assets/layouts/school-props.json"); a missing or faulty file is one error and the school is
// built without what it could not read. The furniture the builders already made loose (teachers'
// chairs, bins, crates) is made grabbable by name from the same file.
#include <string>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/storage/Json.h"

namespace lb {
class GameObject;
}

namespace content {

struct SchoolBuildContext;

// One thing of the file. `kind` says what it is: "chair", "bin", "book", "box", "ball" (loose),
// "paper", "photo", "musicbox" (examined), "drawer", "hingeDoor", "valve", "scare".
struct PropPlacement {
  std::string kind;
  std::string room;     // optional: `at` is then relative to the room's floor corner
  lb::Vector3 at;       // metres
  float yaw = 0.0f;     // degrees
  std::string name;     // optional: the language key of what it is called
  std::string text;     // optional: the language key of a paper's text
  std::string item;     // optional: the item database title of what lies in a drawer
  std::string english;  // optional: the English of `text` (or of `name` when there is no text)
};

struct PropsLayout {
  std::vector<std::string> grabbable;  // names of built furniture made grabbable
  std::vector<PropPlacement> props;
};

// The props of `json`; false with `error` naming the first fault (the entries before it are
// kept). At most 256 props, positions within 1 km, known kinds only.
bool ParsePropsLayout(const lb::Json& json, PropsLayout& out, std::string& error);

class PropsBuilder {
 public:
  explicit PropsBuilder(SchoolBuildContext& context) : context_(context) {}
  // After the furniture and the pickups: drawers hold pickups, grabbable furniture must exist.
  void BuildProps();

 private:
  lb::Vector3 WorldPoint(const PropPlacement& p) const;
  void MakeFurnitureGrabbable(const std::vector<std::string>& names);
  void BuildLoose(lb::GameObject* parent, const PropPlacement& p);
  void BuildExaminable(lb::GameObject* parent, const PropPlacement& p);
  void BuildDrawer(lb::GameObject* parent, const PropPlacement& p);
  void BuildHingeDoor(lb::GameObject* parent, const PropPlacement& p);
  void BuildValve(lb::GameObject* parent, const PropPlacement& p);

  SchoolBuildContext& context_;
};

}  // namespace content
