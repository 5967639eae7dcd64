#include "platform/audio/SynthLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace lb {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLn2 = 0.6931471805599453;
constexpr int kMaxVoices = 8;
constexpr int kMaxTailHits = 64;         // earlier hits whose tails still sound at one moment
constexpr std::size_t kFilterBlock = 8;  // samples between cutoff updates

// Bounds of the authored numbers: wide enough for any sound, narrow enough that no time, count or
// phase computed from them can overflow.
constexpr float kMaxSeconds = 60.0f;   // attack, decay, delay, repeat, sweep time
constexpr float kMaxHertz = 1.0e6f;    // any frequency or cutoff (the sample rate bounds it further)
constexpr float kMaxRate = 1000.0f;    // tremolo and filter swing rates
constexpr float kMaxGain = 100.0f;     // gains and accents (the clip is normalised afterwards)
constexpr float kMaxDetune = 4800.0f;  // cents, four octaves
constexpr int kMaxHits = 1000000;

// A sine by table: the synthesizer evaluates millions of them at start-up.
float Sine(double cycles) {
  constexpr int kSize = 4096;
  // The extra last entry gives the interpolation a right-hand neighbour when i is 4095.
  static const std::array<float, kSize + 1> table = [] {
    std::array<float, kSize + 1> t{};
    for (int i = 0; i <= kSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    return t;
  }();
  const double p = (cycles - std::floor(cycles)) * kSize;
  const int i = static_cast<int>(p);
  const float f = static_cast<float>(p - i);
  return table[i] + f * (table[i + 1] - table[i]);
}

enum class Wave { Sine, Saw, Square, Triangle };

bool ParseWave(const DataNode& layer, Wave& wave) {
  const std::string name = layer.Text("wave", "sine", DataNode::Need::Optional, 16);
  if (name == "sine")
    wave = Wave::Sine;
  else if (name == "saw")
    wave = Wave::Saw;
  else if (name == "square")
    wave = Wave::Square;
  else if (name == "triangle")
    wave = Wave::Triangle;
  else {
    layer.Problem("wave", "unknown wave \"" + name + "\" (sine, saw, square or triangle)");
    return false;
  }
  return true;
}

// Takes a phase in cycles, of which only the fraction matters. At phase 0 the sine is 0, the saw
// -1, and the square and triangle 1.
float Shape(Wave wave, double cycles) {
  const double p = cycles - std::floor(cycles);
  switch (wave) {
    case Wave::Sine:
      return Sine(cycles);
    case Wave::Saw:
      return static_cast<float>(2.0 * p - 1.0);
    case Wave::Square:
      return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Triangle:
      return static_cast<float>(4.0 * std::fabs(p - 0.5) - 1.0);
  }
  return 0.0f;
}

// Rises in a straight line to 1 over the attack, then falls by a factor of e per `decay` seconds.
// With attack 0.002 and decay 0.05 the level at 0.052 s is e^-1, about 0.37. A decay of 0 means no
// fall at all: the level stays at 1 after the attack.
float Envelope(double t, float attack, float decay) {
  if (t < 0.0) return 0.0f;
  const float ft = static_cast<float>(t);
  const float rise = attack > 0.0f ? std::min(1.0f, ft / attack) : 1.0f;
  const float fall = decay > 0.0f ? std::exp(-std::max(0.0f, ft - attack) / decay) : 1.0f;
  return rise * fall;
}

// One-pole coefficient for a cutoff in hertz.
float OnePole(float cutoff, int frequency) {
  // A coefficient of 1 makes the filter state equal its input, so no cutoff means no low-pass. For
  // comparison, 2500 Hz at a sample rate of 22050 gives about 0.51.
  if (cutoff <= 0.0f) return 1.0f;
  return 1.0f - std::exp(-static_cast<float>(kTwoPi) * cutoff / static_cast<float>(frequency));
}

// A rate rounded to whole cycles of a looping clip (unchanged otherwise).
double LoopRate(double hz, const SynthFrame& frame) {
  if (!frame.loop || hz <= 0.0) return hz;
  // In a 4 s loop 0.3 Hz would make 1.2 cycles; that rounds to 1, so the rate becomes 0.25 Hz. The
  // floor of one cycle keeps a slow rate from being rounded to a standstill.
  return std::max(1.0, std::round(hz * frame.length)) / frame.length;
}

// ---------------------------------------------------------------- shaping shared by all sources

struct Shaping {
  float gain = 1.0f, attack = 0.001f, decay = 0.1f, delay = 0.0f;
  double tremoloRate = 0.0;
  float tremoloDepth = 0.0f;
  double repeat = 0.0;  // seconds between hits; 0 is one hit (or a held layer)
  long hits = 0;        // how many hits a one-shot strikes; 0 keeps striking to the end
  std::vector<float> pattern;
  std::vector<float> notes;
};

// The time since the hit `index` began, and its accent. Hits before a one-shot's start do not
// exist; a loop's hits repeat before its start as after it.
struct Hit {
  double since = 0.0;
  float accent = 1.0f;
  long index = 0;
};

// The remainder of a negative number is negative in C++, and hits before a loop's start have
// negative indices: for size 4, index -1 gives -1, then 3. The size must not be 0.
std::size_t Wrap(long index, std::size_t size) {
  const long n = static_cast<long>(size);
  return static_cast<std::size_t>(((index % n) + n) % n);
}

float Accent(const Shaping& s, long index) {
  return s.pattern.empty() ? 1.0f : s.pattern[Wrap(index, s.pattern.size())];
}

// Calls `each(hit)` for every hit still sounding at `t` (newest first).
template <class Each>
void ForEachHit(const Shaping& s, bool loop, double t, Each&& each) {
  const double since = t - s.delay;
  if (since < 0.0 && !loop) return;
  // Divides by the repeat, so callers come here only when it is above 0. With a repeat of 0.5 and
  // no delay, t = 1.2 gives newest hit 2, begun 0.2 s ago, followed by hit 1, begun 0.7 s ago.
  long newest = static_cast<long>(std::floor(since / s.repeat));
  // After the last strike the newest index stays put while its age grows, so the final hit rings
  // out instead of being cut off.
  if (s.hits > 0) newest = std::min(newest, s.hits - 1);
  // In a loop the index may go below 0, which brings in tails of the previous turn over the start
  // of this one.
  for (long k = 0; k <= kMaxTailHits && (loop || newest - k >= 0); ++k) {
    Hit hit;
    hit.index = newest - k;
    hit.since = since - static_cast<double>(hit.index) * s.repeat;
    // Older hits have even greater ages, so the first silent one ends the search. The newest is
    // exempt and is left to its envelope.
    if (k > 0 && hit.since > s.attack + 7.0 * std::max(s.decay, 1e-4f)) break;  // e^-7, -60 dB: silent
    hit.accent = Accent(s, hit.index);
    if (hit.accent != 0.0f) each(hit);
  }
}

bool ReadShaping(const DataNode& layer, const SynthFrame& frame, Shaping& s) {
  s.gain = layer.Float("gain", 1.0f, -kMaxGain, kMaxGain);
  s.attack = layer.Float("attack", 0.001f, 0.0f, kMaxSeconds);
  s.decay = layer.Float("decay", 0.1f, 0.0f, kMaxSeconds);
  s.delay = layer.Float("delay", 0.0f, 0.0f, kMaxSeconds);
  s.tremoloRate = LoopRate(layer.Float("tremoloRate", 0.0f, 0.0f, kMaxRate), frame);
  s.tremoloDepth = layer.Float("tremoloDepth", 0.0f, 0.0f, 1.0f);
  s.pattern = layer.Floats("pattern", -kMaxGain, kMaxGain);
  s.notes = layer.Floats("notes", 0.0f, kMaxHertz);
  s.repeat = layer.Float("repeat", 0.0f, 0.0f, kMaxSeconds);
  s.hits = frame.loop ? 0 : layer.Int("hits", 0, 0, kMaxHits);
  if (s.repeat > 0.0 && s.repeat < 0.01) {
    layer.Problem("repeat", "must be 0 or at least 0.01 seconds");
    return false;
  }
  if (s.repeat == 0.0 && (!s.pattern.empty() || !s.notes.empty())) {
    layer.Problem("a pattern or notes need a repeat");
    return false;
  }
  if (frame.loop && s.repeat > 0.0) {
    // A whole number of hits per loop, and a whole number of turns of the pattern and the notes.
    const long turn = std::lcm(std::max<long>(1, static_cast<long>(s.pattern.size())),
                               std::max<long>(1, static_cast<long>(s.notes.size())));
    const long hits = std::max(turn, turn * std::lround(frame.length / s.repeat / static_cast<double>(turn)));
    s.repeat = frame.length / static_cast<double>(hits);
  }
  return true;
}

float Tremolo(const Shaping& s, double t) {
  if (s.tremoloDepth <= 0.0f || s.tremoloRate <= 0.0) return 1.0f;
  // The quarter-cycle offset turns the sine into a cosine, so the level starts at 1 and dips to 1
  // - depth half a cycle later.
  return 1.0f - s.tremoloDepth * (0.5f - 0.5f * Sine(s.tremoloRate * t + 0.25));
}

// The envelope of a held or once-struck layer (no repeat).
float HeldEnvelope(const Shaping& s, const SynthFrame& frame, double t) {
  // Held layers of a loop stay at full level and ignore attack, decay and delay, because a fade
  // would leave a step at the seam.
  return frame.loop ? 1.0f : Envelope(t - s.delay, s.attack, s.decay);
}

// ---------------------------------------------------------------- filter

// A state-variable filter (topology-preserving form, stable at any cutoff), low-pass or band-pass.
class SweptFilter {
 public:
  bool Read(const DataNode& layer, const SynthFrame& frame) {
    if (!layer.Has("filter")) return true;
    const DataNode filter = layer.Object("filter");
    if (!filter.IsObject()) return false;
    active_ = true;
    from_ = filter.Float("cutoff", 1000.0f, 0.0f, kMaxHertz);
    to_ = filter.Float("to", from_, 0.0f, kMaxHertz);
    rate_ = LoopRate(filter.Float("rate", 0.0f, 0.0f, kMaxRate), frame);
    band_ = filter.Bool("band", false);
    k_ = 2.0f - 2.0f * std::min(filter.Float("resonance", 0.0f, 0.0f, 1.0f), 0.97f);
    if (from_ <= 0.0f || to_ <= 0.0f) {
      filter.Problem("cutoffs must be above 0");
      return false;
    }
    if (frame.loop && rate_ == 0.0 && to_ != from_) {
      filter.Problem("a looping clip can only swing its filter (give a rate)");
      return false;
    }
    frame_ = frame;
    rateHz_ = frame.frequency;
    length_ = frame.loop ? 0.0 : frame.length;
    return true;
  }

  bool active() const { return active_; }

  // Expects i to count up from 0 without gaps: the coefficients are zero until the call at i = 0
  // tunes them, and the two integrator states carry over from one sample to the next.
  float Process(float x, std::size_t i) {
    if (i % kFilterBlock == 0) Retune(frame_.TimeOf(i));
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    // The band output peaks at 1 / k_, so multiplying by k_ keeps its peak level at 1 whatever the
    // resonance.
    return band_ ? v1 * k_ : v2;
  }

 private:
  void Retune(double t) {
    double cutoff = from_;
    // With a rate the cutoff swings from `from_` to `to_` and back once per cycle. Without one, a
    // one-shot moves across once over its length, and a loop, whose length_ is 0, stays at
    // `from_`.
    if (rate_ > 0.0)
      cutoff = from_ + (to_ - from_) * (0.5 - 0.5 * std::cos(kTwoPi * rate_ * t));
    else if (length_ > 0.0)
      cutoff = from_ + (to_ - from_) * std::min(1.0, t / length_);
    // The upper limit keeps the tangent's argument at 0.45 pi or less, short of pi / 2 where it
    // blows up; at 22050 samples a second that is 9922.5 Hz.
    cutoff = std::clamp(cutoff, 10.0, 0.45 * rateHz_);
    const float g = static_cast<float>(std::tan(kTwoPi * 0.5 * cutoff / rateHz_));
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  SynthFrame frame_;
  bool active_ = false, band_ = false;
  float from_ = 1000.0f, to_ = 1000.0f, k_ = 2.0f;
  double rate_ = 0.0, rateHz_ = 22050.0, length_ = 0.0;
  float a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f, ic1_ = 0.0f, ic2_ = 0.0f;
};

// ---------------------------------------------------------------- sources

// Frequency ratio and phase offset of each voice of a detuned stack.
struct Voices {
  int count = 1;
  std::array<double, kMaxVoices> ratio{};
  std::array<double, kMaxVoices> offset{};
  std::array<double, kMaxVoices> cents{};
};

Voices ReadVoices(const DataNode& layer) {
  Voices v;
  v.count = layer.Int("voices", 1, 1, kMaxVoices);
  const float detune = layer.Float("detune", 0.0f, -kMaxDetune, kMaxDetune);
  for (int i = 0; i < v.count; ++i) {
    v.cents[i] = v.count > 1 ? detune * (static_cast<double>(i) / (v.count - 1) - 0.5) : 0.0;
    v.ratio[i] = std::pow(2.0, v.cents[i] / 1200.0);
    v.offset[i] = 0.618034 * i;  // spread starting phases, so a stack does not start on one peak
  }
  return v;
}

// Cycles of a tone gliding linearly from f0 to f1 over `sweep` seconds, then held, `t` seconds in.
double GlidePhase(double f0, double f1, double sweep, double t) {
  // Phase is the integral of the frequency; multiplying the current frequency by the time would
  // bend the glide too far. From 110 to 70 Hz over 0.2 s gives 22 - 4 = 18 cycles, the average 90
  // Hz times 0.2. The held branch starts from the same 18, so the phase does not jump.
  if (sweep <= 0.0 || f0 == f1) return f0 * t;
  if (t < sweep) return f0 * t + (f1 - f0) * t * t / (2.0 * sweep);
  return f0 * sweep + (f1 - f0) * sweep / 2.0 + f1 * (t - sweep);
}

bool RenderNoise(const DataNode& layer, const SynthFrame& frame, const Shaping& s, std::mt19937& random,
                 std::vector<float>& out) {
  SweptFilter filter;
  if (!filter.Read(layer, frame)) return false;
  const float lowpass = layer.Float("lowpass", 0.0f, 0.0f, kMaxHertz);
  const float highpass = layer.Float("highpass", 0.0f, 0.0f, kMaxHertz);
  const float low = OnePole(lowpass, frame.frequency);
  const float high = OnePole(highpass, frame.frequency);
  const bool highPass = highpass > 0.0f;
  std::uniform_real_distribution<float> white(-1.0f, 1.0f);
  // A loop's noise repeats with the loop, so its filtered steady state does too.
  std::vector<float> table;
  if (frame.loop) {
    table.resize(frame.periodSamples);
    for (float& v : table) v = white(random);
  }
  float lowState = 0.0f, highState = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = frame.TimeOf(i);
    const float source = frame.loop
                             ? table[Wrap(static_cast<long>(i) - static_cast<long>(frame.warmupSamples), table.size())]
                             : white(random);
    lowState += low * (source - lowState);
    highState += high * (lowState - highState);
    float v = highPass ? lowState - highState : lowState;
    if (filter.active()) v = filter.Process(v, i);
    float envelope = 0.0f;
    if (s.repeat > 0.0)
      ForEachHit(s, frame.loop, t, [&](const Hit& h) { envelope += h.accent * Envelope(h.since, s.attack, s.decay); });
    else
      envelope = HeldEnvelope(s, frame, t);
    out[i] += s.gain * v * envelope * Tremolo(s, t);
  }
  return true;
}

bool RenderTone(const DataNode& layer, const SynthFrame& frame, const Shaping& s, std::vector<float>& out) {
  Wave wave = Wave::Sine;
  if (!ParseWave(layer, wave)) return false;
  SweptFilter filter;
  if (!filter.Read(layer, frame)) return false;
  const double rate = frame.frequency;
  const float base = layer.Float("frequency", s.notes.empty() ? 0.0f : s.notes.front(), 0.0f, kMaxHertz);
  const float sweepTo = layer.Float("sweepTo", base, 0.0f, kMaxHertz);
  const double nyquist = rate * 0.5;
  for (float f : s.notes)
    if (f <= 0.0f || f >= nyquist) {
      layer.Problem("notes", "must lie between 0 and half the sample rate");
      return false;
    }
  if (base <= 0.0f || base >= nyquist || sweepTo <= 0.0f || sweepTo >= nyquist) {
    layer.Problem("a tone needs a frequency between 0 and half the sample rate");
    return false;
  }
  const bool hits = s.repeat > 0.0;
  if (frame.loop && !hits && sweepTo != base) {
    layer.Problem("a looping clip cannot sweep a held tone (sweep within hits, or use a shepard layer)");
    return false;
  }
  const double sweep = layer.Float("sweepTime", hits ? static_cast<float>(s.repeat) : static_cast<float>(frame.length),
                                   0.0f, kMaxSeconds);
  const Voices voices = ReadVoices(layer);
  std::array<double, kMaxVoices> held{};  // a loop's held voices, on whole cycles of the loop
  for (int v = 0; v < voices.count; ++v) held[v] = LoopRate(base * voices.ratio[v], frame);
  const float norm = 1.0f / std::sqrt(static_cast<float>(voices.count));

  auto stack = [&](double f0, double f1, double t) {
    float sum = 0.0f;
    for (int v = 0; v < voices.count; ++v)
      sum += Shape(wave, GlidePhase(f0 * voices.ratio[v], f1 * voices.ratio[v], sweep, t) + voices.offset[v]);
    return sum * norm;
  };
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = frame.TimeOf(i);
    float x = 0.0f;
    if (hits) {
      ForEachHit(s, frame.loop, t, [&](const Hit& h) {
        const double note = s.notes.empty() ? base : s.notes[Wrap(h.index, s.notes.size())];
        const double to = sweepTo * note / base;  // notes transpose the whole hit
        x += h.accent * Envelope(h.since, s.attack, s.decay) * stack(note, to, h.since);
      });
    } else if (frame.loop) {
      for (int v = 0; v < voices.count; ++v) x += Shape(wave, held[v] * t + voices.offset[v]);
      x *= norm;
    } else {
      x = stack(base, sweepTo, t) * HeldEnvelope(s, frame, t);
    }
    if (filter.active()) x = filter.Process(x, i);
    out[i] += s.gain * x * Tremolo(s, t);
  }
  return true;
}

// Partials an octave apart gliding together, each fading in at the bottom and out at the top, so
// the cluster seems to rise (or fall) for ever. A partial's phase is a function of its position
// alone, so the sound repeats exactly whenever the partials have moved a whole octave.
bool RenderShepard(const DataNode& layer, const SynthFrame& frame, const Shaping& s, std::vector<float>& out) {
  Wave wave = Wave::Sine;
  if (!ParseWave(layer, wave)) return false;
  SweptFilter filter;
  if (!filter.Read(layer, frame)) return false;
  const double rate = frame.frequency;
  const double lowest = layer.Float("frequency", 0.0f, 0.0f, kMaxHertz);
  const int octaves = layer.Int("octaves", 4, 1, 8);
  double cycle = layer.Float("cycle", 4.0f, 0.1f, 600.0f);
  if (lowest <= 0.0 || lowest * std::pow(2.0, octaves) >= rate * 0.5) {
    layer.Problem("a shepard layer needs a lowest frequency above 0 whose top octave stays under half the sample rate");
    return false;
  }
  if (frame.loop) cycle = frame.length / std::max(1.0, std::round(frame.length / cycle));
  const double direction = layer.Bool("falling", false) ? -1.0 : 1.0;
  const Voices voices = ReadVoices(layer);
  const float norm = 1.0f / std::sqrt(static_cast<float>(voices.count * octaves) * 0.5f);
  // Each partial's position (octaves above the lowest) and 2^position, stepped per sample and
  // recomputed exactly whenever the partial wraps from the top to the bottom (or back).
  struct Partial {
    double position = 0.0;
    double power = 1.0;
    double offset = 0.0;
  };
  std::vector<Partial> partials;
  const double t0 = frame.TimeOf(0);
  for (int k = 0; k < octaves; ++k) {
    for (int v = 0; v < voices.count; ++v) {
      Partial p;
      p.position = std::fmod(k + direction * t0 / cycle + voices.cents[v] / 1200.0, octaves);
      if (p.position < 0.0) p.position += octaves;
      p.power = std::exp2(p.position);
      p.offset = voices.offset[v];
      partials.push_back(p);
    }
  }
  const double step = direction / (cycle * rate);
  const double ratio = std::exp2(step);
  const double phaseScale = direction * cycle * lowest / kLn2;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = frame.TimeOf(i);
    float x = 0.0f;
    for (Partial& p : partials) {
      const float bell = Sine(0.5 * p.position / octaves);
      x += bell * bell * Shape(wave, phaseScale * p.power + p.offset);
      p.position += step;
      p.power *= ratio;
      if (p.position >= octaves || p.position < 0.0) {
        p.position -= std::floor(p.position / octaves) * octaves;
        p.power = std::exp2(p.position);
      }
    }
    x *= norm * HeldEnvelope(s, frame, t);
    if (filter.active()) x = filter.Process(x, i);
    out[i] += s.gain * x * Tremolo(s, t);
  }
  return true;
}

}  // namespace

bool SynthLayer::Render(const DataNode& layer, const SynthFrame& frame, std::mt19937& random, std::vector<float>& out) {
  if (!layer.IsObject()) {
    layer.Problem(DataNode::Expected("an object", layer.json()));
    return false;
  }
  // Any problem makes the layer unusable: a value that was refused would sound wrong.
  const int before = layer.problems().count();
  Shaping shaping;
  if (!ReadShaping(layer, frame, shaping)) return false;
  const std::string type = layer.Text("type", "", DataNode::Need::Required, 16);
  if (layer.problems().count() != before) return false;
  bool rendered = false;
  if (type == "noise")
    rendered = RenderNoise(layer, frame, shaping, random, out);
  else if (type == "tone")
    rendered = RenderTone(layer, frame, shaping, out);
  else if (type == "shepard")
    rendered = RenderShepard(layer, frame, shaping, out);
  else
    layer.Problem("type", "unknown layer type \"" + type + "\" (noise, tone or shepard)");
  return rendered && layer.problems().count() == before;
}

double SynthLayer::Cost(const Json& layer, const SynthFrame& frame) {
  auto number = [&](const char* key, double fallback, double low, double high) {
    const auto it = layer.is_object() ? layer.find(key) : layer.end();
    const double v = it != layer.end() && it->is_number() ? it->get<double>() : fallback;
    return std::clamp(v, low, high);
  };
  const auto type = layer.is_object() ? layer.find("type") : layer.end();
  const std::string kind = type != layer.end() && type->is_string() ? type->get<std::string>() : std::string();
  const double voices = number("voices", 1, 1, kMaxVoices);
  double work = kind == "tone" ? voices : kind == "shepard" ? voices * number("octaves", 4, 1, 8) : 1.0;
  const double repeat = number("repeat", 0, 0, kMaxSeconds);
  if (repeat >= 0.01) {
    const double tail =
        number("attack", 0.001, 0, kMaxSeconds) + 7.0 * std::max(number("decay", 0.1, 0, kMaxSeconds), 1e-4);
    work *= std::min<double>(kMaxTailHits + 1, 1.0 + std::ceil(tail / repeat));
  }
  return work * static_cast<double>(frame.periodSamples + frame.warmupSamples);
}

}  // namespace lb
