#include "player/PlayerConsoleCommands.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "building/SceneNames.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/CharacterController.h"
#include "player/MouseLook.h"
#include "player/PlayerController.h"

namespace {

// The signed angle in (-180, 180] equal to `degrees` modulo 360.
float WrapDegrees(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

void TurnView(PlayerController& player, MouseLook* look, const float* yaw, const float* pitch) {
  lb::Transform& body = player.transform();
  if (yaw) {
    if (look) {
      // The look turns the body from its original facing by rotationX degrees each frame.
      const float originalYaw = look->playerOriginalRotation.eulerAngles().y;
      look->rotationX = MouseLook::ClampAngle(WrapDegrees(*yaw - originalYaw), look->minimumX, look->maximumX);
      body.SetLocalRotation(look->playerOriginalRotation *
                            lb::Quaternion::AngleAxis(look->rotationX, lb::Vector3::up()));
    } else {
      body.SetRotation(lb::Quaternion::Euler(0.0f, *yaw, 0.0f));
    }
  }
  if (pitch && look) {
    look->rotationY = lb::Mathf::Clamp(*pitch, look->minimumY, look->maximumY);
    look->transform().SetLocalRotation(look->originalRotation *
                                       lb::Quaternion::AngleAxis(look->rotationY, lb::Vector3::left()));
  }
}

std::string SetPos(lb::Engine& engine, const lb::Console::Words& args) {
  if (args.size() < 3 || args.size() > 5) return "setpos needs X Y Z [YAW [PITCH]]";
  float values[5] = {};
  for (size_t i = 0; i < args.size(); ++i)
    if (!lb::Console::ParseNumber(args[i], values[i])) return "setpos: \"" + args[i] + "\" is not a number";
  lb::GameObject* root = engine.FindWithTag(scene_tag::Player);
  PlayerController* player = root ? root->GetComponent<PlayerController>() : nullptr;
  if (!player) return "setpos: there is no player in this scene";
  TeleportPlayer(*player, {values[0], values[1], values[2]}, args.size() > 3 ? &values[3] : nullptr,
                 args.size() > 4 ? &values[4] : nullptr);
  engine.Get<lb::Console>().Print("setpos " + args[0] + " " + args[1] + " " + args[2]);
  return "";
}

}  // namespace

void TeleportPlayer(PlayerController& player, const lb::Vector3& position, const float* yawDegrees,
                    const float* pitchDegrees) {
  // The capsule follows its transform at the next Move; the controller's own memory of where it
  // was (fall start, last position, momentum, ladder) would otherwise turn the jump into a fall.
  player.transform().SetPosition(position);
  player.moveDirection = lb::Vector3::zero();
  player.falling = false;
  player.fallDistance = 0.0f;
  player.highestPoint = position.y;
  player.currentPosition = player.lastPosition = position;
  player.onLadder = false;
  TurnView(player, player.gameObject().GetComponentInChildren<MouseLook>(true), yawDegrees, pitchDegrees);
}

void RegisterPlayerConsoleCommands(lb::Engine& engine) {
  auto& console = engine.Get<lb::Console>();
  console.Register("setpos", "setpos X Y Z [YAW [PITCH]]: moves the player (capsule centre, metres; view in degrees)",
                   [&engine](const lb::Console::Words& args) { return SetPos(engine, args); });
  // `god` itself is a console variable (player_cvars::cvar_god): the console finds it by name.
}
