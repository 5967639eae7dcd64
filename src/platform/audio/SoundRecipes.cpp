#include "platform/audio/SoundRecipes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/SoundClipCache.h"
#include "platform/audio/SynthLayer.h"
#include "platform/core/Cores.h"
#include "platform/core/Log.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/JsonFile.h"

namespace lb {
namespace {

constexpr float kMaxLength = 10.0f;      // seconds of a one-shot; longer recipes are refused
constexpr float kMaxLoopLength = 30.0f;  // seconds of a looping clip
constexpr int kMinFrequency = 8000, kMaxFrequency = 96000;
constexpr float kSilentLength = 0.5f;  // seconds of the silence that stands in for a clip whose length is unusable
// Voice samples (samples times voices, partials and overlapping hits; SynthLayer::Cost) one clip and
// one file may take to render: the game's longest piece of music takes 18 million, all of them 31
// million, a few hundred milliseconds of one core. A hostile file could ask for minutes.
constexpr double kMaxClipWork = 48e6;
constexpr double kMaxDocumentWork = 160e6;

// The frame a recipe renders into, from its values as they stand (clamped, unchecked).
SynthFrame FrameOf(const Json& recipe, int documentFrequency) {
  auto number = [&](const char* key, double fallback) {
    const auto it = recipe.is_object() ? recipe.find(key) : recipe.end();
    return it != recipe.end() && it->is_number() ? it->get<double>() : fallback;
  };
  const auto loop = recipe.is_object() ? recipe.find("loop") : recipe.end();
  SynthFrame frame;
  frame.loop = loop != recipe.end() && loop->is_boolean() && loop->get<bool>();
  frame.frequency = static_cast<int>(std::clamp(number("frequency", documentFrequency), 8000.0, 96000.0));
  const auto length = static_cast<float>(
      std::clamp(number("length", 0.0), 0.0, static_cast<double>(frame.loop ? kMaxLoopLength : kMaxLength)));
  frame.periodSamples = static_cast<size_t>(std::ceil(length * static_cast<float>(frame.frequency)));
  frame.length = static_cast<double>(frame.periodSamples) / frame.frequency;
  frame.warmupSamples = frame.loop ? std::min(frame.periodSamples, static_cast<size_t>(frame.frequency / 2)) : 0;
  return frame;
}

// What rendering `recipe` would cost, in voice samples.
double WorkOf(const Json& recipe, int documentFrequency) {
  const SynthFrame frame = FrameOf(recipe, documentFrequency);
  const auto layers = recipe.is_object() ? recipe.find("layers") : recipe.end();
  double work = 0.0;
  if (layers != recipe.end() && layers->is_array())
    for (const Json& layer : *layers) work += SynthLayer::Cost(layer, frame);
  return work;
}

std::string Millions(double work) { return std::to_string(static_cast<long long>(std::ceil(work / 1e6))) + " million"; }

// False in a process that plays no sound (SetSamplesWanted).
std::atomic<bool> samplesWanted{true};

// The name of a clip recipe when it has a usable one, without reporting anything.
std::string NameOf(const Json& recipe) {
  const auto it = recipe.is_object() ? recipe.find("name") : recipe.end();
  if (it == recipe.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return {};
  return it->get<std::string>();
}

}  // namespace

// The clip-wide members of a recipe, read and checked; false (problems on the recipe's list) when
// the clip cannot be made.
bool SoundRecipes::ReadClip(const DataNode& recipe, int documentFrequency, ClipHeader& out) {
  if (!recipe.IsObject()) {
    recipe.Problem(DataNode::Expected("an object", recipe.json()));
    return false;
  }
  const int before = recipe.problems().count();
  // A clip with nothing high in it may ask for a lower rate: half the samples to compute and keep.
  out.frequency = recipe.Int("frequency", documentFrequency, kMinFrequency, kMaxFrequency);
  out.name = recipe.Text("name", "", DataNode::Need::Required, 128, true);
  out.loop = recipe.Bool("loop", false);
  const float maxLength = out.loop ? kMaxLoopLength : kMaxLength;
  const int beforeLength = recipe.problems().count();
  const float length = recipe.Float("length", 0.0f, 0.0f, maxLength, DataNode::Need::Required);
  if (!(length > 0.0f) && recipe.problems().count() == beforeLength) recipe.Problem("length", "must be above 0");
  out.seed = recipe.Int("seed", 1, 0, std::numeric_limits<int>::max());
  out.peak = recipe.Float("peak", 0.8f, 0.0f, 1.0f);
  const DataNode layers = recipe.Member("layers");
  if (!layers.IsArray() || layers.size() == 0)
    recipe.Problem("layers", DataNode::Expected("a list of layers", layers.json()));
  if (recipe.problems().count() != before) return false;

  if (const double work = WorkOf(recipe.json(), documentFrequency); work > kMaxClipWork) {
    recipe.Problem("takes " + Millions(work) + " voice samples to render, more than the " + Millions(kMaxClipWork) +
                   " a clip may");
    return false;
  }
  return true;
}

AudioClipPtr SoundRecipes::Synthesize(const DataNode& recipe, int documentFrequency) {
  ClipHeader header;
  if (!ReadClip(recipe, documentFrequency, header)) return nullptr;
  const std::string& name = header.name;
  const bool loop = header.loop;
  const int frequency = header.frequency;
  const int seed = header.seed;
  const float target = header.peak;
  const DataNode layers = recipe.Member("layers");
  // A loop is rendered from half a second before its start, out of its own periodic past: by its
  // start every filter has settled into the periodic steady state, so the last sample runs on
  // into the first without a seam.
  const SynthFrame frame = FrameOf(recipe.json(), documentFrequency);
  std::vector<float> samples(frame.periodSamples + frame.warmupSamples, 0.0f);
  std::mt19937 random(static_cast<unsigned>(seed));
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (!SynthLayer::Render(layers.Element(i), frame, random, samples)) return nullptr;
  }
  samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(frame.warmupSamples));
  // Normalise to the peak; a one-shot fades its last few milliseconds so it never ends on a click.
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  const float scale = peak > 1e-6f && std::isfinite(peak) ? target / peak : 0.0f;
  const size_t fade = loop ? 0 : std::min(samples.size(), static_cast<size_t>(frequency / 200));
  for (size_t i = 0; i < samples.size(); ++i) {
    const size_t left = samples.size() - i;
    samples[i] *= scale * (left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1.0f);
  }
  return AudioClip::FromSamples(name, std::move(samples), 1, frequency);
}

AudioClipPtr SoundRecipes::Synthesize(const Json& recipe, int frequency, std::string& error) {
  DataProblems problems;
  AudioClipPtr clip = Synthesize(DataNode(recipe, {}, problems), frequency);
  error.clear();
  for (const std::string& line : problems.Lines()) error += (error.empty() ? "" : "; ") + line;
  return clip;
}

AudioClipPtr SoundRecipes::LengthOnly(const DataNode& recipe, int documentFrequency) {
  ClipHeader header;
  if (!ReadClip(recipe, documentFrequency, header)) return nullptr;
  // As long as the rendered clip: its sample count over its rate, worked out the same way.
  const SynthFrame frame = FrameOf(recipe.json(), documentFrequency);
  const int frames = static_cast<int>(frame.periodSamples);
  return AudioClip::Create(header.name, static_cast<float>(frames) / static_cast<float>(header.frequency), 1,
                           header.frequency);
}

void SoundRecipes::SetSamplesWanted(bool wanted) { samplesWanted.store(wanted); }
bool SoundRecipes::SamplesWanted() { return samplesWanted.load(); }

AudioClipPtr SoundRecipes::CachedSynthesize(const DataNode& recipe, int frequency, char& damaged) {
  if (!SamplesWanted()) return LengthOnly(recipe, frequency);
  const std::uint64_t key = SoundClipCache::KeyOf(JsonFile::Compact(recipe.json()), frequency);
  int clipFrequency = frequency;
  std::vector<float> samples;
  const SoundClipCache::Lookup found = SoundClipCache::Load(key, clipFrequency, samples);
  if (found == SoundClipCache::Lookup::Hit) {
    if (std::string name = NameOf(recipe.json()); !name.empty())
      return AudioClip::FromSamples(std::move(name), std::move(samples), 1, clipFrequency);
  }
  damaged = found == SoundClipCache::Lookup::Damaged ? 1 : 0;
  AudioClipPtr clip = Synthesize(recipe, frequency);
  if (clip && clip->channels == 1) SoundClipCache::Store(key, clip->frequency, clip->samples);
  return clip;
}

int SoundRecipes::LoadDocument(const DataNode& document, AudioLibrary& library) {
  const int frequency = document.Int("frequency", 22050, kMinFrequency, kMaxFrequency);
  const DataNode clips = document.Member("clips");
  if (!clips.IsArray()) {
    document.Problem("clips", DataNode::Expected("a list of clips", clips.json()));
    return 0;
  }
  // The clips are independent: synthesize them on every core (the music takes most of the time),
  // then register them and report problems here, in document order.
  const std::size_t count = clips.size();
  if (count == 0) return 0;
  std::vector<AudioClipPtr> made(count);
  std::vector<DataProblems> problems(count);
  std::vector<char> damaged(count, 0);
  // The file's budget, in document order: clips past it are not rendered (so which ones is the same
  // on every machine).
  std::vector<char> affordable(count, 1);
  double spent = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double cost = std::min(WorkOf(clips.json()[i], frequency), kMaxClipWork);
    if (spent + cost > kMaxDocumentWork) {
      affordable[i] = 0;
      problems[i].Add(clips.path() + "[" + std::to_string(i) + "]", "the file's clips up to here take more than the " +
                                                                        Millions(kMaxDocumentWork) +
                                                                        " voice samples a file may to render");
      continue;
    }
    spent += cost;
  }
  // The longest clips first, so the start waits for the longest one alone, not for it begun last.
  std::vector<std::size_t> order(count);
  std::vector<double> costs(count);
  for (std::size_t i = 0; i < count; ++i) {
    order[i] = i;
    costs[i] = WorkOf(clips.json()[i], frequency);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return costs[a] > costs[b]; });
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t n = next++; n < count; n = next++) {
      const std::size_t i = order[n];
      if (!affordable[i]) continue;
      const DataNode clip(clips.json()[i], clips.path() + "[" + std::to_string(i) + "]", problems[i]);
      made[i] = CachedSynthesize(clip, frequency, damaged[i]);
    }
  };
  const std::size_t helpers = std::min<std::size_t>(count, static_cast<std::size_t>(UsableCores())) - 1;
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  const auto damagedCount = std::count(damaged.begin(), damaged.end(), 1);
  if (damagedCount > 0) {
    Log::Warning("Sound cache " + SoundClipCache::Folder() + ": " + std::to_string(damagedCount) +
                 " damaged entries removed and synthesized again");
  }
  int loaded = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (made[i]) {
      library.Register(std::move(made[i]));
      ++loaded;
      continue;
    }
    // A broken clip is silence of its length, so whatever plays it goes on quietly.
    const std::string name = NameOf(clips.json()[i]);
    if (name.empty()) {
      document.problems().Merge(problems[i], "; the clip is left out");
      continue;
    }
    document.problems().Merge(problems[i], "; clip \"" + name + "\" stays silent");
    const Json& recipe = clips.json()[i];
    const auto length = recipe.find("length");
    float seconds = kSilentLength;
    if (length != recipe.end() && length->is_number() && length->get<double>() > 0.0 &&
        length->get<double>() <= kMaxLoopLength)
      seconds = length->get<float>();
    library.Register(AudioClip::Create(name, seconds));
  }
  return loaded;
}

int SoundRecipes::LoadDocument(const Json& document, AudioLibrary& library, const std::string& origin) {
  DataProblems problems("Sound recipes " + origin);
  const int loaded = LoadDocument(DataNode(document, {}, problems), library);
  problems.Flush();
  return loaded;
}

int SoundRecipes::LoadFile(const std::string& path, AudioLibrary& library) {
  DataReader reader(path, "Sound recipes");
  if (!reader.ok()) {
    // Without the file no clip's name is known: every sound asked for is silence.
    reader.Finish("; every sound stays silent");
    library.FillMissingWithSilence(true);
    return 0;
  }
  return LoadDocument(reader.Root(), library);
}

}  // namespace lb
