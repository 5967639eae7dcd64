/*
 * Stands in for her voice, errands and chase while no system is installed for them. The voice
 * defaults count each request and log it, and the errand and chase defaults log the ask and
 * return. Only GoToCountAndSeek changes her, so the hunt can go on past the counting. Mood,
 * errands and chase each hand out one shared default object through Defaults().
 */
#include "stalker/VelmoraHooks.h"

#include <cstdio>
#include <string>

#include "building/AIInteractibleObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "stalker/VelmoraController.h"

// A new enumerator needs a case here and a higher kVelmoraLineCount, because Play sizes its count
// by that number. Values outside the enum come back as "?".
std::string_view VelmoraLineName(VelmoraLine line) {
  switch (line) {
    case VelmoraLine::HeyYou:
      return "HeyYou";
    case VelmoraLine::FoundYou:
      return "FoundYou";
    case VelmoraLine::DontHide:
      return "DontHide";
    case VelmoraLine::FullCrazy:
      return "FullCrazy";
    case VelmoraLine::FullLaugh:
      return "FullLaugh";
    case VelmoraLine::RandomLaugh:
      return "RandomLaugh";
    case VelmoraLine::DetectedSound:
      return "DetectedSound";
    case VelmoraLine::NotHere:
      return "NotHere";
    case VelmoraLine::There:
      return "There";
    case VelmoraLine::AreYouInTheRoom:
      return "AreYouInTheRoom";
    case VelmoraLine::RandomSurprise:
      return "RandomSurprise";
    case VelmoraLine::FullThreat:
      return "FullThreat";
    case VelmoraLine::IWillKillYou:
      return "IWillKillYou";
    case VelmoraLine::FinalKillingSound:
      return "FinalKillingSound";
    case VelmoraLine::NotAllow:
      return "NotAllow";
  }
  return "?";
}

VelmoraMoodHooks& VelmoraMoodHooks::Defaults() {
  static VelmoraMoodHooks defaults;
  return defaults;
}

void VelmoraVoiceHooks::Play(VelmoraLine line, bool force) {
  const int i = static_cast<int>(line);
  // Only 0 to 14 index the array; any other value still reaches lastLine and the total.
  if (i >= 0 && i < kVelmoraLineCount) ++requested[i];
  lastLine = line;
  ++totalRequested;
  char text[64];
  const std::string_view name = VelmoraLineName(line);
  // A string_view carries no promised terminator, so its length goes in as the precision. The
  // longest text, FinalKillingSound when forced, takes 49 characters and fits.
  std::snprintf(text, sizeof text, "voice line %.*s%s, not voiced", static_cast<int>(name.size()), name.data(),
                force ? " (forced)" : "");
  lb::Log::Info(text);
}

// The index is logged as passed, so "one" appears as 0. lastLine stays as it was.
void VelmoraVoiceHooks::PlayCounting(int index) {
  ++countingRequested;
  ++totalRequested;
  lb::Log::Info("voice line Counting " + std::to_string(index) + ", not voiced");
}

// Raises only the total: 3 lines, 10 counts and 1 outburst give totalRequested 14.
void VelmoraVoiceHooks::PlayAngryVoice(int level, bool forced) {
  ++totalRequested;
  lb::Log::Info("anger outburst at level " + std::to_string(level) + (forced ? " (forced)" : "") + ", not voiced");
}

// Setting the flag is what replaces the errand; an override takes over the duty to set it.
void VelmoraErrandHooks::GoToCountAndSeek(VelmoraController& she) {
  she.hasCountedDown = true;
  lb::Log::Info("no counting errand: she hunts at once");
}

void VelmoraErrandHooks::RunDoorCheckUp(VelmoraController&, AIInteractibleObject&) {
  lb::Log::Info("door check-up asked for, no door errands");
}

void VelmoraErrandHooks::RunLockUpCheckUp(VelmoraController&, AIInteractibleObject& locker) {
  lb::Log::Info("locker check-up asked for at " + locker.gameObject().name() + ", no locker errands");
}

void VelmoraErrandHooks::RunSwitchOffLights(VelmoraController&, AIInteractibleObject&) {
  lb::Log::Info("lights off asked for, no switch errands");
}

void VelmoraErrandHooks::RunPowerShutDown(VelmoraController&, AIInteractibleObject&) {
  lb::Log::Info("power cut asked for, no power errand");
}

void VelmoraErrandHooks::HideInsideLockerCurrentRoom(VelmoraController&) {
  lb::Log::Info("hiding in a locker asked for, no locker errands");
}

void VelmoraErrandHooks::WaitForAmbushInsideRoom(VelmoraController&) {
  lb::Log::Info("lurking asked for, no lurking errand");
}

void VelmoraErrandHooks::TakeDroppedKey(VelmoraController&) { lb::Log::Info("key theft asked for, no key errands"); }

void VelmoraChaseHooks::EnrageVelmora(VelmoraController&) { lb::Log::Info("rage asked for, no chase"); }

void VelmoraChaseHooks::HarrassPlayer(VelmoraController&, AIRoom*) {
  lb::Log::Info("harassment asked for, no harassment");
}

// Built on the first call and kept until the program ends, so a pointer to it outlives her
// components.
VelmoraErrandHooks& VelmoraErrandHooks::Defaults() {
  static VelmoraErrandHooks defaults;
  return defaults;
}

VelmoraChaseHooks& VelmoraChaseHooks::Defaults() {
  static VelmoraChaseHooks defaults;
  return defaults;
}
