#pragma once
// One layer of a synthesized clip (see SoundRecipes.h for the document around it). A layer is a
// source — filtered noise, a tone (sine, saw, square or triangle, optionally a detuned stack of
// voices), or an endlessly rising or falling cluster ("shepard") — shaped by an attack and an
// exponential decay, optionally retriggered on a beat, optionally through a resonant filter whose
// cutoff sweeps, optionally with tremolo. Every key is optional except the type:
//
//   common  gain, attack, decay (s; 0 holds), delay (s), tremoloRate (Hz), tremoloDepth (0..1),
//           repeat (s between hits), pattern ([accent per hit], 0 skips a hit),
//           hits (how many, in a one-shot; 0 strikes to the end),
//           filter {"cutoff": Hz, "to": Hz, "rate": Hz, "resonance": 0..1, "band": false}
//             (a state-variable low-pass, band-pass with "band"; with "rate" the cutoff swings
//              between cutoff and to, otherwise it moves from cutoff to to over the clip)
//   noise   lowpass, highpass (Hz, gentle one-pole filters before everything else)
//   tone    frequency, sweepTo (Hz), sweepTime (s; the clip, or each hit when repeating),
//           notes ([Hz per hit]), wave ("sine", "saw", "square", "triangle"),
//           voices (1..8), detune (cents between the lowest and the highest voice)
//   shepard frequency (lowest Hz), octaves (1..8), cycle (s per octave), falling (bool),
//           voices, detune (cents, the cluster around each partial), wave
//
// In a looping clip every rate is rounded to whole cycles of the clip, repeats to a whole number
// of hits (a multiple of the pattern and the notes), and noise repeats with the clip, so the
// rendered steady state is exactly periodic. A held layer (no repeat) in a loop has no attack or
// decay, and a tone in a loop may only sweep within its hits.
#include <random>
#include <string>
#include <vector>

#include "platform/storage/DataNode.h"

namespace lb {

struct SynthFrame {
  int frequency = 22050;  // samples per second
  double length = 0.0;    // seconds of the clip (one period when looping)
  bool loop = false;
  std::size_t periodSamples = 0;  // samples of the clip
  // A loop renders this many samples before its start (its periodic past, with the noise and the
  // hits of the end of the loop) so that every filter has settled when the clip begins; they are
  // dropped afterwards. Sample i of the rendering lies at (i - warmupSamples) / frequency seconds.
  std::size_t warmupSamples = 0;

  double TimeOf(std::size_t i) const {
    return (static_cast<double>(i) - static_cast<double>(warmupSamples)) / frequency;
  }
};

class SynthLayer {
 public:
  // Adds `layer` into `out` (which is sized by the caller). False when the layer is unusable: a
  // value of the wrong type or out of range, or a combination that cannot sound; each is a
  // problem on `layer`'s list and `out` may hold part of the layer.
  static bool Render(const DataNode& layer, const SynthFrame& frame, std::mt19937& random, std::vector<float>& out);
  // About how many voice samples rendering `layer` into `frame` computes (samples times voices,
  // partials and overlapping hits), read without checking anything: what a recipe may cost is
  // bounded before any of it is rendered.
  static double Cost(const Json& layer, const SynthFrame& frame);
};

}  // namespace lb
