#pragma once
// The body the director hides in a locker: torso, head, arms and legs as boxes with rigid bodies
// hinged to the torso, held still until the locker is opened. Built hidden; the director shows it
// inside its locker.
class DeadBody;

namespace lb {
class GameObject;
}

namespace content {

struct SchoolBuildContext;

class DeadBodyBuilder {
 public:
  explicit DeadBodyBuilder(SchoolBuildContext& context) : context_(context) {}

  DeadBody* BuildDeadBody(lb::GameObject* parent);
  // The layout's loose heads, each waiting on its room's main door (ApplyForceHead); a head whose
  // room has no door is an error and is not built.
  void BuildFallingHeads();

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
