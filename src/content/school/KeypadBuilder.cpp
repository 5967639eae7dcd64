#include "content/school/KeypadBuilder.h"

#include <string>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "content/school/SchoolBuildContext.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/TextMesh.h"
#include "world/Keypad.h"
#include "world/KeypadButton.h"

namespace content {

using lb::GameObject;

namespace {

// The glow is a separate emission colour; black, as for led_off, gives none.
lb::MaterialPtr LedMaterial(const char* name, const lb::Color& color, const lb::Color& glow) {
  lb::MaterialPtr m = lb::Material::Create(name);
  m->SetColor(color);
  m->SetColor("_EmissionColor", glow);
  return m;
}

}  // namespace

void KeypadBuilder::BuildKeypad(GameObject* parent) {
  const LayoutPose& pose = context_.layout.exit.keypad;
  GameObject* keypad = context_.Child(parent, "Keypad", pose.at, pose.yaw);
  context_.Box(keypad, "KeypadBody", pose.at, {0.25f, 0.35f, 0.05f}, "keypad", true, pose.yaw);
  auto local = [&](float x, float y) { return keypad->transform().TransformPoint({x, y, 0.03f}); };
  GameObject* display = context_.Box(keypad, "KeypadDisplay", local(0, 0.12f), {0.2f, 0.06f, 0.01f}, "screen", false,
                                     pose.yaw, 0.0f, false);
  GameObject* ledRed = context_.Box(keypad, "LedRed", local(-0.08f, 0.165f), {0.02f, 0.02f, 0.01f}, "lamp", false,
                                    pose.yaw, 0.0f, false);
  GameObject* ledGreen = context_.Box(keypad, "LedGreen", local(0.08f, 0.165f), {0.02f, 0.02f, 0.01f}, "lamp", false,
                                      pose.yaw, 0.0f, false);
  const int order[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 11};
  for (int i = 0; i < 12; ++i) {
    const int row = i / 3, column = i % 3;  // three keys a row, top row first
    const float x = -0.06f + 0.06f * static_cast<float>(column);
    const float y = 0.06f - 0.055f * static_cast<float>(row);
    GameObject* key = context_.Box(keypad, "KeypadButton" + std::to_string(order[i]), local(x, y),
                                   {0.045f, 0.04f, 0.015f}, "keypad", true, pose.yaw, 0.0f, false);
    key->SetLayer(kInteractLayer);
    key->AddComponent<KeypadButton>()->number = order[i];
  }

  // The display's text sits just in front of the glass (text faces its local -z: turned to face
  // out of the keypad's front, which is its local +z).
  GameObject* label =
      context_.Child(keypad, "KeypadText", keypad->transform().TransformPoint({0, 0.12f, 0.04f}), pose.yaw + 180.0f);
  auto* text = label->AddComponent<lb::TextMesh>();
  text->fontSize = 24;
  text->characterSize = 0.012f;

  auto* pad = keypad->AddComponent<Keypad>();
  pad->AccessCodeText = text;
  pad->LedRed = ledRed->GetComponent<lb::MeshRenderer>();
  pad->LedGreen = ledGreen->GetComponent<lb::MeshRenderer>();
  pad->LedOff = LedMaterial("led_off", lb::Color(0.12f, 0.12f, 0.12f), lb::Color(0, 0, 0));
  pad->LedGreenOn = LedMaterial("led_green_on", lb::Color(0.2f, 1.0f, 0.3f), lb::Color(0.2f, 1.0f, 0.3f));
  // Until a code is accepted the red lamp glows and the green one is dark.
  if (pad->LedRed)
    pad->LedRed->SetSharedMaterial(
        LedMaterial("led_red_on", lb::Color(1.0f, 0.15f, 0.1f), lb::Color(1.0f, 0.1f, 0.05f)));
  if (pad->LedGreen) pad->LedGreen->SetSharedMaterial(pad->LedOff);
  pad->enterCode = "KeypadBeep";
  pad->accessGranted = "KeypadGranted";
  pad->accessDenied = "KeypadDenied";
  (void)display;
  // The code opens the exit: its door is unlocked (the player then opens it as any door).
  if (const AIRoom* exit = parent ? parent->GetComponent<AIRoom>() : nullptr;
      exit && !exit->door.empty() && exit->door[0])
    pad->OnAccessGranted.push_back({lb::Ref<GameObject>(&exit->door[0]->gameObject()), "", "UnlockDoor"});
}

}  // namespace content
