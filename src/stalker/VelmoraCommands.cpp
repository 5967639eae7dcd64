/*
 * Registers the console commands stalker, kill and qte, each a handler that returns an empty
 * string on success and one line of text on failure. The stalker command picks a helper by its
 * first word, and with no words prints the stalker part of the engine's state dump. Targets are
 * looked up when a command runs, not when it is registered. The helpers check their words before
 * they change anything.
 */
#include "stalker/VelmoraCommands.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "interfaces/GameManagerInterface.h"
#include "interfaces/PlayerInterface.h"
#include "interfaces/PlayerMessages.h"
#include "interfaces/VelmoraLink.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Quaternion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/storage/JsonFile.h"
#include "stalker/VelmoraChase.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraMoodController.h"

namespace {

// Looked up afresh on each call, so no pointer to her is kept between commands. Gives null when
// nothing is published or the published object has no controller.
VelmoraController* Her() {
  lb::GameObject* go = VelmoraLink::Object();
  return go ? go->GetComponent<VelmoraController>() : nullptr;
}

std::string SetPosition(VelmoraController& she, const lb::Console::Words& args) {
  // The first word is "setpos" itself, so four words mean X Y Z and five add the yaw. `stalker
  // setpos 1 0 4 90` fills v with 1, 0, 4, 90.
  if (args.size() != 4 && args.size() != 5) return "usage: stalker setpos X Y Z [YAW]";
  float v[4] = {0, 0, 0, 0};
  for (size_t i = 1; i < args.size(); ++i) {
    if (!lb::Console::ParseNumber(args[i], v[i - 1])) return "stalker setpos: \"" + args[i] + "\" is not a number";
  }
  const lb::Vector3 feet{v[0], v[1], v[2]};
  lb::NavMeshAgent* agent = she.gameObject().GetComponent<lb::NavMeshAgent>();
  if (agent && agent->isActiveAndEnabled()) {
    // A refused warp returns before the yaw is applied, so her facing is not changed by a failed
    // command.
    if (!agent->Warp(feet)) return "stalker setpos: no navmesh near that point";
  } else {
    she.transform().SetPosition(feet);
  }
  if (args.size() == 5) she.transform().SetRotation(lb::Quaternion::Euler(0.0f, v[3], 0.0f));
  return "";
}

std::string SetState(VelmoraController& she, const lb::Console::Words& args) {
  AIState next = AIState::Idle;
  if (args.size() != 2 || !AIStateFromName(args[1], next)) {
    std::string names;
    // Built from the table of state names, so the usage text follows that table when a state is
    // added.
    for (std::string_view n : kAIStateNames) names += (names.empty() ? "" : " ") + std::string(n);
    return "usage: stalker state NAME, one of: " + names;
  }
  // Asking for the state she is already in does nothing and still counts as success, because
  // Transition() ignores it.
  she.ChangeState(next, "console");
  return "";
}

// `stalker anger N`: her outbursts so far (0..10); 5 and more is her rage.
std::string SetAnger(VelmoraController& she, const lb::Console::Words& args) {
  auto* mood = she.gameObject().GetComponent<VelmoraMoodController>();
  if (!mood) return "stalker anger: she has no mood";
  float n = 0.0f;
  // Comparing with the floor turns away fractions: 2.5 has a floor of 2 and is refused, 3 passes.
  if (args.size() != 2 || !lb::Console::ParseNumber(args[1], n) || n < 0.0f || n > 10.0f || n != std::floor(n))
    return "usage: stalker anger N (a whole number 0..10)";
  // Writes the level directly and does not go through IncreaseAnger(), so the level can also be
  // lowered.
  mood->angerLevel = static_cast<int>(n);
  return "";
}

// `stalker provoke`: one outburst, as two doors heard close by would give (only while no other
// line of hers is playing).
std::string Provoke(VelmoraController& she, const lb::Console::Words& args) {
  auto* mood = she.gameObject().GetComponent<VelmoraMoodController>();
  if (!mood) return "stalker provoke: she has no mood";
  if (args.size() != 1) return "usage: stalker provoke";
  // IncreaseAnger() is judged by its effect: the level before and after is compared, and an
  // unchanged one is reported as a refusal.
  const int before = mood->angerLevel;
  mood->IncreaseAnger();
  return mood->angerLevel == before ? "stalker provoke: she is speaking, her anger did not rise" : "";
}

}  // namespace

void RegisterStalkerCommands(lb::Engine& engine) {
  lb::Console& console = engine.Get<lb::Console>();
  console.Register("stalker",
                   "stalker [on|off | setpos X Y Z [YAW] | state NAME | anger N | provoke]: show or steer the stalker",
                   [&engine](const lb::Console::Words& args) -> std::string {
                     // Checked once for all subcommands, which is why the helpers take a
                     // reference.
                     VelmoraController* she = Her();
                     if (!she) return "stalker: no stalker in the scene";
                     if (args.empty()) {
                       engine.Get<lb::Console>().Print(lb::JsonFile::Compact(engine.DumpState()["stalker"]));
                       return "";
                     }
                     if (args[0] == "on" || args[0] == "off") {
                       if (args.size() != 1) return "usage: stalker on|off";
                       she->SetStalkerActive(args[0] == "on");
                       return "";
                     }
                     if (args[0] == "setpos") return SetPosition(*she, args);
                     if (args[0] == "state") return SetState(*she, args);
                     if (args[0] == "anger") return SetAnger(*she, args);
                     if (args[0] == "provoke") return Provoke(*she, args);
                     return "stalker: unknown argument \"" + args[0] + "\" (on, off, setpos, state, anger, provoke)";
                   });
  console.Register("kill", "kill: the player dies at once (the death screen follows)",
                   [&engine](const lb::Console::Words& args) -> std::string {
                     if (!args.empty()) return "usage: kill";
                     PlayerInterface* player = PlayerInterface::Find(engine);
                     if (!player) return "kill: no player in the scene";
                     if (player->GetHealth() <= 0.0f) return "kill: the player is already dead";
                     // Filled in before the damage is sent, so the cause is there when the death
                     // is handled. A cause already recorded is kept.
                     if (GameManagerInterface::instance && GameManagerInterface::instance->deathCause.empty())
                       GameManagerInterface::instance->deathCause = "console";
                     // The damage equals the health he has left: at 35 he is dealt 35.
                     player->gameObject().SendMessage(player_msg::ApplyDamage, player->GetHealth());
                     return "";
                   });
  console.Register("qte", "qte: she stabs the player where he stands, starting the escape (tap QuickLeft/QuickRight)",
                   [](const lb::Console::Words& args) -> std::string {
                     if (!args.empty()) return "usage: qte";
                     VelmoraController* she = Her();
                     // A missing stalker and a stalker without a chase both end as null and share
                     // one message.
                     auto* chase = she ? she->gameObject().GetComponent<VelmoraChase>() : nullptr;
                     if (!chase) return "qte: no stalker with a chase in the scene";
                     if (!chase->StartStab()) return "qte: she is already holding the player";
                     return "";
                   });
}
