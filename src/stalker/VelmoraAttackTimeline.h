#pragma once
// Where she is in a blow, so every slice, stab, push and neck break is seen and heard before it
// lands: a wind-up (the raise, the pull back, the lunge — the first part of the blow's clip, at
// least kMinWindup seconds), the strike (the one physics step the blow lands in), then the
// recovery until the clip is done. Pure data stepped by her chase on the physics step; the dump's
// `stalker.attackPhase` and `attackClip` read it, her body's sounds start the swing and the breath
// on the wind-up.
#include <string_view>

enum class AttackPhase { None, Windup, Strike, Recover };
enum class AttackKind { Slice, Stab, Push, NeckBreak };

struct VelmoraAttackTimeline {
  static constexpr float kMinWindup = 0.4f;  // seconds

  AttackPhase phase = AttackPhase::None;
  AttackKind kind = AttackKind::Slice;
  std::string_view clip;  // the state her upper body plays the blow in
  float windup = 0.0f;    // seconds of wind-up; 0 while a routine times the blow itself (Strike())
  float recover = 0.0f;   // seconds after the strike
  float inPhase = 0.0f;   // seconds into the current phase
  int blows = 0;          // strikes since the start

  void Begin(AttackKind k, std::string_view clipName, float windupSeconds, float recoverSeconds) {
    phase = AttackPhase::Windup;
    kind = k;
    clip = clipName;
    windup = windupSeconds;
    recover = recoverSeconds;
    inPhase = 0.0f;
  }
  // The blow lands now (the strike of a wind-up timed by its caller).
  void Strike() {
    phase = AttackPhase::Strike;
    inPhase = 0.0f;
    ++blows;
  }
  void Clear() {
    phase = AttackPhase::None;
    clip = {};
    inPhase = 0.0f;
  }
  // Advances by `dt` seconds; true on the step the wind-up ends (its blow lands then).
  bool Step(float dt) {
    switch (phase) {
      case AttackPhase::None:
        return false;
      case AttackPhase::Windup:
        inPhase += dt;
        if (windup > 0.0f && inPhase + 1e-4f >= windup) {
          Strike();
          return true;
        }
        return false;
      case AttackPhase::Strike:
        phase = AttackPhase::Recover;
        inPhase = 0.0f;
        return false;
      case AttackPhase::Recover:
        inPhase += dt;
        if (inPhase >= recover) Clear();
        return false;
    }
    return false;
  }

  static const char* Name(AttackPhase p) {
    switch (p) {
      case AttackPhase::Windup:
        return "windup";
      case AttackPhase::Strike:
        return "strike";
      case AttackPhase::Recover:
        return "recover";
      case AttackPhase::None:
        break;
    }
    return nullptr;
  }
};
