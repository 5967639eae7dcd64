#pragma once
// Sounds synthesized from authored recipes instead of recorded files: each clip is a sum of layers
// (filtered noise, tones that may sweep, stack and pulse, endlessly rising clusters), each with
// its own attack and exponential decay, normalised to the clip's peak. A recipe document:
//   {"frequency": 22050,
//    "clips": [{"name": "Footstep_Floor_1", "length": 0.2, "peak": 0.8, "seed": 3,
//               "layers": [{"type": "noise", "gain": 1.0, "attack": 0.002, "decay": 0.05,
//                           "lowpass": 2500, "highpass": 120, "delay": 0.0},
//                          {"type": "tone", "frequency": 110, "sweepTo": 70, "gain": 0.5,
//                           "attack": 0.001, "decay": 0.04}]}]}
// Frequencies in hertz, times in seconds, gains relative. SynthLayer.h lists every layer type and
// key. A clip may give its own "frequency" (sample rate). A clip with "loop": true is one period of a seamless loop (at
// most 30 s; one-shots at most 10 s): its last sample runs on into its first. A bad clip is an error naming it and is
// skipped; the others still load.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/storage/Json.h"

namespace lb {

class AudioLibrary;

class SoundRecipes {
 public:
  // Synthesizes one clip from its recipe; null and `error` filled when the recipe is unusable.
  static AudioClipPtr Synthesize(const Json& recipe, int frequency, std::string& error);
  // Registers every clip of the document; returns how many loaded.
  static int LoadDocument(const Json& document, AudioLibrary& library, const std::string& origin);
  // Reads and loads a recipe file; a missing or broken file is one error and loads nothing.
  static int LoadFile(const std::string& path, AudioLibrary& library);
};

}  // namespace lb
