#pragma once
// Small scenes for the physics tests: boxes, volumes and a capsule built in code.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestEngine.h"

namespace physics_test {

inline lb::GameObject* Box(lb::Engine& e, const char* name, lb::Vector3 center, lb::Vector3 size, int layer = 0) {
  lb::GameObject* o = e.CreateGameObject(name);
  o->SetLayer(layer);
  o->transform().SetPosition(center);
  o->AddComponent<lb::BoxCollider>()->SetSize(size);
  return o;
}

inline lb::GameObject* Trigger(lb::Engine& e, const char* name, lb::Vector3 center, lb::Vector3 size) {
  lb::GameObject* o = Box(e, name, center, size);
  o->GetComponent<lb::BoxCollider>()->SetIsTrigger(true);
  return o;
}

// A 40 x 40 m floor whose top is at y = 0.
inline lb::GameObject* Floor(lb::Engine& e) { return Box(e, "floor", {0, -0.5f, 0}, {40, 1, 40}); }

// A standing capsule (height 2, radius 0.5) whose feet are at `feet`.
inline lb::CharacterController* Capsule(lb::Engine& e, lb::Vector3 feet) {
  lb::GameObject* o = e.CreateGameObject("FPSPLAYER");
  o->transform().SetPosition(feet + lb::Vector3(0, 1.0f + 0.01f, 0));
  return o->AddComponent<lb::CharacterController>();
}

inline float Feet(const lb::CharacterController& cc) { return cc.transform().position().y - cc.height() * 0.5f; }

// Walks `velocity` (m/s, horizontal) with a small downward pull for `seconds`, one Move per frame.
inline void Walk(lb::Engine& e, lb::CharacterController& cc, lb::Vector3 velocity, float seconds) {
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
    cc.Move((velocity + lb::Vector3(0, -2.0f, 0)) * dt);
    e.Step(dt);
  }
}

}  // namespace physics_test
