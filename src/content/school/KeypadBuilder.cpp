#include "content/school/KeypadBuilder.h"

#include <string>

#include "content/school/SchoolBuildContext.h"
#include "platform/core/GameObject.h"

namespace content {

using lb::GameObject;

void KeypadBuilder::BuildKeypad(GameObject* parent) {
  const LayoutPose& pose = context_.layout.exit.keypad;
  GameObject* keypad = context_.Child(parent, "Keypad", pose.at, pose.yaw);
  context_.Box(keypad, "KeypadBody", pose.at, {0.25f, 0.35f, 0.05f}, "keypad", true, pose.yaw);
  auto local = [&](float x, float y) { return keypad->transform().TransformPoint({x, y, 0.03f}); };
  context_.Box(keypad, "KeypadDisplay", local(0, 0.12f), {0.2f, 0.06f, 0.01f}, "screen", false, pose.yaw, 0.0f, false);
  context_.Box(keypad, "LedRed", local(-0.08f, 0.165f), {0.02f, 0.02f, 0.01f}, "lamp", false, pose.yaw, 0.0f, false);
  context_.Box(keypad, "LedGreen", local(0.08f, 0.165f), {0.02f, 0.02f, 0.01f}, "lamp", false, pose.yaw, 0.0f, false);
  const int order[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 11};
  for (int i = 0; i < 12; ++i) {
    const float x = -0.06f + 0.06f * static_cast<float>(i % 3);
    const float y = 0.06f - 0.055f * static_cast<float>(i / 3);
    GameObject* key = context_.Box(keypad, "KeypadButton" + std::to_string(order[i]), local(x, y),
                                   {0.045f, 0.04f, 0.015f}, "keypad", true, pose.yaw, 0.0f, false);
    key->SetLayer(kInteractLayer);
  }
}

}  // namespace content
