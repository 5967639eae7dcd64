/*
 * Builds the two JSON values behind the state dump from live scene objects. Register stores
 * closures that call Cctv and Triggers when a report is asked for, so nothing is cached and the
 * values are those of that moment. Triggers lists its entries grouped by component type; Entry
 * starts them with a name and a kind, and the kind tells a reader which further keys to expect.
 */
#include "effects/WorldEffectsReport.h"

#include <string>

#include "effects/AudioZoneTrigger.h"
#include "effects/CCTVCameraSystem.h"
#include "effects/CTVMonitor.h"
#include "effects/EndGameTrigger.h"
#include "effects/TriggerAnimSound.h"
#include "effects/TriggerAnimation.h"
#include "effects/TriggerEvent.h"
#include "effects/TriggerSound.h"
#include "effects/WaterTrigger.h"
#include "platform/core/Engine.h"

namespace world_effects_report {
namespace {

lb::Json Entry(const lb::Component& c, const char* kind) {
  lb::Json j = lb::Json::object();
  j["name"] = c.gameObject().name();
  j["kind"] = kind;
  return j;
}

}  // namespace

lb::Json Cctv(lb::Engine& engine) {
  lb::Json out = lb::Json::object();
  auto systems = engine.FindObjectsOfType<CCTVCameraSystem>(true);
  // With no camera system the result is an empty object, without the cameras, live and monitors
  // keys.
  if (systems.empty()) return out;
  const CCTVCameraSystem& system = *systems.front();
  lb::Json cameras = lb::Json::array();
  // The index runs to CameraCount and also selects from cctvCams, so the two have to agree in
  // length.
  for (int i = 0; i < system.CameraCount(); ++i) {
    const lb::Camera* camera = system.cctvCams[static_cast<size_t>(i)].get();
    cameras.push_back({{"name", system.CameraName(i)},
                       {"signal", system.HasSignal(i)},
                       {"rendering", camera && camera->enabled() && camera->targetTexture != nullptr}});
  }
  out["cameras"] = cameras;
  out["live"] = system.currentChannelsLive;
  lb::Json monitors = lb::Json::array();
  for (const auto& m : system.monitors) {
    // Empty slots are left out, so a position in this array can differ from the index in
    // system.monitors.
    if (!m) continue;
    // The signal value needs power as well: a monitor with showsSignal still set but no power
    // reports false.
    monitors.push_back({{"name", m->gameObject().name()},
                        {"camera", system.CameraName(m->currentCamera)},
                        {"power", m->hasPower},
                        {"signal", m->hasPower && m->showsSignal}});
  }
  out["monitors"] = monitors;
  return out;
}

lb::Json Triggers(lb::Engine& engine) {
  lb::Json out = lb::Json::array();
  for (const auto* t : engine.FindObjectsOfType<EndGameTrigger>(true)) {
    lb::Json j = Entry(*t, "exit");
    j["exitLocked"] = t->ExitLocked();
    j["completed"] = t->completed;
    out.push_back(j);
  }
  for (const auto* t : engine.FindObjectsOfType<WaterTrigger>(true)) {
    lb::Json j = Entry(*t, "water");
    j["playerInside"] = t->playerInside;
    out.push_back(j);
  }
  for (const auto* t : engine.FindObjectsOfType<AudioZoneTrigger>(true)) {
    lb::Json j = Entry(*t, "ambience");
    j["changed"] = t->Changed;
    j["entered"] = t->EnteredTrigger;
    out.push_back(j);
  }
  for (const auto* t : engine.FindObjectsOfType<TriggerSound>(true)) {
    lb::Json j = Entry(*t, "sound");
    j["fired"] = t->fired;
    out.push_back(j);
  }
  for (const auto* t : engine.FindObjectsOfType<TriggerAnimSound>(true)) {
    lb::Json j = Entry(*t, "animSound");
    j["fired"] = t->fired;
    out.push_back(j);
  }
  for (const auto* t : engine.FindObjectsOfType<TriggerAnimation>(true)) {
    lb::Json j = Entry(*t, "animation");
    j["fired"] = t->isPlayed;
    out.push_back(j);
  }
  for (const auto* t : engine.FindObjectsOfType<TriggerEvent>(true)) {
    lb::Json j = Entry(*t, "event");
    // In MoreTimes mode isPlayed is cleared when the player leaves, while timesRaised keeps
    // counting: after two complete visits fired is false and times is 2.
    j["fired"] = t->isPlayed;
    j["times"] = t->timesRaised;
    out.push_back(j);
  }
  return out;
}

void Register(lb::Engine& engine, const lb::Object* owner) {
  // Both closures hold the engine by reference, so it has to exist whenever a report is taken.
  engine.SetStateReporter(
      "cctv", [&engine] { return Cctv(engine); }, owner);
  engine.SetStateReporter(
      "triggers", [&engine] { return Triggers(engine); }, owner);
}

}  // namespace world_effects_report
