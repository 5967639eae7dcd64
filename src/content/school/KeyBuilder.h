#pragma once
// The door keys and the director that lays them out: an inactive key pickup template (a brass key
// with a paper tag that names its room) and the "KeyDirector" object with the key director and
// the letters puzzle, wired to the key template and the hidden body.
namespace lb {
class GameObject;
}

class DeadBody;

namespace content {

struct SchoolBuildContext;

class KeyBuilder {
 public:
  explicit KeyBuilder(SchoolBuildContext& context) : context_(context) {}

  // The key template, the hidden body and the director, under the level root.
  void BuildKeysAndDirector();
  // The template, inactive under `parent`: copies are made by the director.
  lb::GameObject* BuildKeyTemplate(lb::GameObject* parent);
  // The director's object under the level root; built after the boards, the keypad and the body.
  void BuildDirector(lb::GameObject* keyTemplate, DeadBody* body);

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
