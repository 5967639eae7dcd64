/*
 * Assembles her voice, face and body sounds on an existing rig and adds a console command that
 * makes her speak on demand. AttachVelmoraVoice builds the parts in order of need: the lip-sync
 * player first, then the face that uses it, then the voice that refers to both, and last the
 * sounds that refer to the voice. Say runs later and looks her up through VelmoraLink on each
 * call, so the command keeps no pointer to the rig.
 */
#include "stalker/VelmoraVoiceRig.h"

#include <cmath>
#include <string>

#include "interfaces/VelmoraLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/LipSyncPlayer.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "stalker/VelmoraFace.h"
#include "stalker/VelmoraFacialControl.h"
#include "stalker/VelmoraSounds.h"
#include "uikit/SubtitleLine.h"

namespace {

lb::AudioSource* Source3D(lb::GameObject& on, lb::AudioGroup group, float minDistance, float maxDistance) {
  auto* s = on.AddComponent<lb::AudioSource>();
  s->playOnAwake = false;
  s->spatialBlend = 1.0f;
  s->minDistance = minDistance;
  s->maxDistance = maxDistance;
  s->group = group;
  return s;
}

// Every name is preceded by a space, so the list can follow "one of:" directly.
std::string LineNames() {
  std::string names;
  for (int i = 0; i < kVelmoraLineCount; ++i) names += " " + std::string(VelmoraLineName(static_cast<VelmoraLine>(i)));
  return names;
}

// Returns an empty string once a line has been requested, and otherwise a message saying what was
// wrong with the words.
std::string Say(const lb::Console::Words& args) {
  lb::GameObject* her = VelmoraLink::Object();
  VelmoraFacialControl* voice = her ? her->GetComponent<VelmoraFacialControl>() : nullptr;
  if (!voice) return "say: no stalker with a voice in the scene";
  std::string usage = "usage: say LINE | say count N (1..10) | say angry LEVEL; LINE one of:" + LineNames();
  if (args.empty()) return usage;
  if (args[0] == "count" || args[0] == "angry") {
    float n = 0.0f;
    // The floor comparison accepts whole numbers only, so "count 2.5" gets the usage text.
    if (args.size() != 2 || !lb::Console::ParseNumber(args[1], n) || n != std::floor(n)) return usage;
    if (args[0] == "angry") {
      if (n < 0.0f) return "say angry: the level is 0 or more";
      voice->PlayAngryVoice(static_cast<int>(n), true);
      return "";
    }
    if (n < 1.0f || n > 10.0f) return "say count: N is 1..10";
    // The command counts from 1 but PlayCounting is given an index from 0: "count 10" passes 9.
    voice->PlayCounting(static_cast<int>(n) - 1);
    return "";
  }
  if (args.size() != 1) return usage;
  for (int i = 0; i < kVelmoraLineCount; ++i) {
    const auto line = static_cast<VelmoraLine>(i);
    if (args[0] == VelmoraLineName(line)) {
      voice->Play(line, true);
      return "";
    }
  }
  return "say: no line \"" + args[0] + "\"; " + usage;
}

}  // namespace

void AttachVelmoraVoice(lb::Engine& engine, lb::GameObject& root, lb::GameObject& head) {
  // Her voice carries down a hall: full within 2 m, fading out to 30 m.
  Source3D(head, lb::AudioGroup::Voice, 2.0f, 30.0f);
  auto* lipSync = head.AddComponent<lb::LipSyncPlayer>();
  // Taken from SpokenLine instead of being written as a number, so the player and the spoken lines
  // share one curve rate.
  lipSync->curveRate = lb::SpokenLine::kCurveRate;
  VelmoraFace* face = VelmoraFace::Build(engine, head, *lipSync);

  auto* voice = root.AddComponent<VelmoraFacialControl>();
  voice->lipSync = lipSync;
  voice->face = face;
  voice->subTitle = SubtitleLine::Create(engine, &root.transform());

  auto* sounds = root.AddComponent<VelmoraSounds>();
  sounds->source = Source3D(root, lb::AudioGroup::Effects, 1.5f, 25.0f);
  sounds->facialController = voice;
  // The path must match the rig's transform names exactly. If it finds nothing the foot stays
  // unset, and StepFoot then skips it, leaving that side without steps.
  if (lb::Transform* foot = root.transform().Find("Model/Hips/RightThigh/RightShin/Shoe"))
    sounds->footR = &foot->gameObject();
  if (lb::Transform* foot = root.transform().Find("Model/Hips/LeftThigh/LeftShin/Shoe"))
    sounds->footL = &foot->gameObject();

  engine.Get<lb::Console>().Register("say", "say LINE: she speaks one of her lines at once (count N, angry LEVEL)",
                                     Say);
}
