#pragma once
// A component's place in the physics world. Copying a component (cloning an object) must not
// copy its place: the copy joins the world on its own when it is enabled.
namespace lb {

class PhysicsWorld;

struct WorldLink {
  PhysicsWorld* world = nullptr;
  int slot = -1;
  unsigned serial = 0;  // changes with every registration, so stale contact records are spotted

  WorldLink() = default;
  WorldLink(const WorldLink&) {}
  WorldLink& operator=(const WorldLink&) { return *this; }
  void Reset() {
    world = nullptr;
    slot = -1;
    serial = 0;
  }
};

}  // namespace lb
