#include "stalker/VelmoraCommands.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "stalker/StalkerLink.h"
#include "stalker/VelmoraController.h"

namespace {
VelmoraController* Her() {
  lb::GameObject* go = StalkerLink::Object();
  return go ? go->GetComponent<VelmoraController>() : nullptr;
}
}  // namespace

void RegisterStalkerCommands(const StalkerCommandAdder& add) {
  add("notarget", "toggle the stalker's blindness and deafness to the player", [] {
    VelmoraController* she = Her();
    if (!she) {
      lb::Log::Warning("notarget: no stalker in the scene");
      return;
    }
    she->notarget = !she->notarget;
    lb::Log::Info(std::string("notarget ") + (she->notarget ? "on" : "off"));
  });
  add("stalker", "log the stalker's state and last transitions", [] {
    VelmoraController* she = Her();
    if (!she) {
      lb::Log::Warning("stalker: no stalker in the scene");
      return;
    }
    lb::Log::Info(she->engine().DumpState()["stalker"].dump());
  });
}
