#include "stalker/VelmoraCommands.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Quaternion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "stalker/StalkerLink.h"
#include "stalker/VelmoraController.h"

namespace {

VelmoraController* Her() {
  lb::GameObject* go = StalkerLink::Object();
  return go ? go->GetComponent<VelmoraController>() : nullptr;
}

std::string SetPosition(VelmoraController& she, const lb::Console::Words& args) {
  if (args.size() != 4 && args.size() != 5) return "usage: stalker setpos X Y Z [YAW]";
  float v[4] = {0, 0, 0, 0};
  for (size_t i = 1; i < args.size(); ++i) {
    if (!lb::Console::ParseNumber(args[i], v[i - 1])) return "stalker setpos: \"" + args[i] + "\" is not a number";
  }
  const lb::Vector3 feet{v[0], v[1], v[2]};
  lb::NavMeshAgent* agent = she.gameObject().GetComponent<lb::NavMeshAgent>();
  if (agent && agent->isActiveAndEnabled()) {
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
    for (std::string_view n : kAIStateNames) names += (names.empty() ? "" : " ") + std::string(n);
    return "usage: stalker state NAME, one of: " + names;
  }
  she.ChangeState(next, "console");
  return "";
}

}  // namespace

void RegisterStalkerCommands(lb::Engine& engine) {
  lb::Console& console = engine.Get<lb::Console>();
  console.Register("stalker", "stalker [on|off | setpos X Y Z [YAW] | state NAME]: show or steer the stalker",
                   [&engine](const lb::Console::Words& args) -> std::string {
                     VelmoraController* she = Her();
                     if (!she) return "stalker: no stalker in the scene";
                     if (args.empty()) {
                       engine.Get<lb::Console>().Print(engine.DumpState()["stalker"].dump());
                       return "";
                     }
                     if (args[0] == "on" || args[0] == "off") {
                       if (args.size() != 1) return "usage: stalker on|off";
                       she->SetStalkerActive(args[0] == "on");
                       return "";
                     }
                     if (args[0] == "setpos") return SetPosition(*she, args);
                     if (args[0] == "state") return SetState(*she, args);
                     return "stalker: unknown argument \"" + args[0] + "\" (on, off, setpos, state)";
                   });
}
