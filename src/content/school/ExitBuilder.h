#pragma once
// The way out: the "Exit" porch as a side room of its own (so the exit door's inside is outside
// the building), the exit door in the outer wall, the porch floor and the trigger volume that
// ends the game.
namespace lb {
class GameObject;
}

namespace content {

struct SchoolBuildContext;

class ExitBuilder {
 public:
  explicit ExitBuilder(SchoolBuildContext& context) : context_(context) {}

  // Returns the "Exit" object, parent of what else stands at the exit.
  lb::GameObject* BuildExit();

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
