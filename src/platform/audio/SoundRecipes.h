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
// most 30 s; one-shots at most 10 s): its last sample runs on into its first.
//
// Every value is read typed and in range (SynthLayer.h gives the ranges). A clip with any problem
// is not synthesized: it is registered as silence of its length (half a second when the length is
// unusable) under its name, so whatever plays it goes on quietly, and its problems are logged as
// one line each, "Sound recipes <file>: clips[3].loop: expected true or false, got "yes"; clip
// "Slam" stays silent". A file that cannot be read at all is one error, and every sound is silence.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/storage/DataNode.h"
#include "platform/storage/Json.h"

namespace lb {

class AudioLibrary;

class SoundRecipes {
 public:
  // Synthesizes one clip from its recipe; null when the recipe is unusable, its problems on
  // `recipe`'s list.
  static AudioClipPtr Synthesize(const DataNode& recipe, int frequency);
  // The same for a recipe on its own; null and `error` filled (the problems, joined) when unusable.
  static AudioClipPtr Synthesize(const Json& recipe, int frequency, std::string& error);
  // Synthesize, through the on-disk clip cache (SoundClipCache) when it has a folder; `damaged`
  // is set when a cached entry was found broken (and rendered again).
  static AudioClipPtr CachedSynthesize(const DataNode& recipe, int frequency, char& damaged);
  // Registers every clip of the document (through the clip cache, on every core); returns how many
  // were synthesized. Broken clips become silence (above); problems go on `document`'s list.
  static int LoadDocument(const DataNode& document, AudioLibrary& library);
  // The same, logging the problems under "Sound recipes <origin>".
  static int LoadDocument(const Json& document, AudioLibrary& library, const std::string& origin);
  // Reads and loads a recipe file through DataReader and logs what was wrong with it.
  static int LoadFile(const std::string& path, AudioLibrary& library);

  // Process-wide, on by default. A process that plays no sound (the headless game) turns it off
  // before loading: each clip is then made as silence of the length its samples would have (the
  // clip-wide members checked as for synthesis, the layers not rendered, the cache not read), so
  // everything timed by a clip's length runs exactly as with the samples.
  static void SetSamplesWanted(bool wanted);
  static bool SamplesWanted();
  // The clip LoadDocument registers for `recipe` when samples are not wanted; null as Synthesize.
  static AudioClipPtr LengthOnly(const DataNode& recipe, int frequency);

 private:
  struct ClipHeader {
    std::string name;
    int frequency = 22050;
    bool loop = false;
    int seed = 1;
    float peak = 0.8f;
  };
  static bool ReadClip(const DataNode& recipe, int documentFrequency, ClipHeader& out);
};

}  // namespace lb
