// The key-press door: E while the pointer ray rests on a "Door" collider toggles it, and its state
// machine swings the hinge.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "building/SceneNames.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "player/Door.h"
#include "player/PlayerOpenDoor.h"
#include "support/TestEngine.h"

TEST(SimpleDoor, EOnTheDoorUnderThePointerTogglesItAndTheHingeSwings) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* camObject = engine->CreateGameObject("Eye");
  camObject->SetTag(scene_tag::MainCamera);
  camObject->AddComponent<lb::Camera>();
  camObject->AddComponent<PlayerOpenDoor>();

  lb::GameObject* frame = player_fixture::Box(*engine, "SimpleDoor", {0, 0, 3}, {1, 2, 0.1f}, scene_tag::Door);
  lb::GameObject* hinge = engine->CreateGameObject("Hinge", &frame->transform());
  frame->AddComponent<lb::Animator>()->SetController(engine->Get<lb::AnimationLibrary>().GetController("SimpleDoor"));
  auto* door = frame->AddComponent<Door>();
  testing_support::StepFrames(*engine, 2);

  auto& input = engine->Get<lb::Input>();
  const auto& screen = engine->Get<lb::Screen>();
  input.SetPointer(screen.width() * 0.5f, screen.height() * 0.5f);
  input.TapKey(lb::KeyCode::E);
  testing_support::StepSeconds(*engine, 1.5f);
  EXPECT_TRUE(door->IsOpenOnStart);
  EXPECT_TRUE(frame->GetComponent<lb::Animator>()->GetBool("IsOpen"));
  EXPECT_NEAR(hinge->transform().localEulerAngles().y, 90.0f, 0.5f);

  // Pointer off the door: E does nothing.
  input.SetPointer(5.0f, 5.0f);
  input.TapKey(lb::KeyCode::E);
  testing_support::StepFrames(*engine, 3);
  EXPECT_TRUE(door->IsOpenOnStart);

  input.SetPointer(screen.width() * 0.5f, screen.height() * 0.5f);
  input.TapKey(lb::KeyCode::E);
  testing_support::StepSeconds(*engine, 1.5f);
  EXPECT_FALSE(door->IsOpenOnStart);
  EXPECT_NEAR(lb::Mathf::DeltaAngle(0.0f, hinge->transform().localEulerAngles().y), 0.0f, 0.5f);

  // Beyond rayDistance (5 m) the door is out of reach.
  camObject->transform().SetPosition({0, 0, -2.5f});
  input.TapKey(lb::KeyCode::E);
  testing_support::StepFrames(*engine, 3);
  EXPECT_FALSE(door->IsOpenOnStart);

  // Only a "Door" tag counts: the same collider retagged is left alone.
  camObject->transform().SetPosition({0, 0, 0});
  frame->SetTag(scene_tag::Untagged);
  input.TapKey(lb::KeyCode::E);
  testing_support::StepFrames(*engine, 3);
  EXPECT_FALSE(door->IsOpenOnStart);
}
