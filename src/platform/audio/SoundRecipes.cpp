#include "platform/audio/SoundRecipes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/SynthLayer.h"
#include "platform/core/Log.h"

namespace lb {
namespace {

constexpr float kMaxLength = 10.0f;      // seconds of a one-shot; longer recipes are refused
constexpr float kMaxLoopLength = 30.0f;  // seconds of a looping clip

float Number(const Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

AudioClipPtr SoundRecipes::Synthesize(const Json& recipe, int documentFrequency, std::string& error) {
  if (!recipe.is_object()) {
    error = "a clip recipe must be an object";
    return nullptr;
  }
  // A clip with nothing high in it may ask for a lower rate: half the samples to compute and keep.
  const int frequency = static_cast<int>(Number(recipe, "frequency", static_cast<float>(documentFrequency)));
  const std::string name = recipe.value("name", std::string());
  const float length = Number(recipe, "length", 0.0f);
  const bool loop = recipe.value("loop", false);
  if (name.empty()) {
    error = "a clip recipe needs a name";
    return nullptr;
  }
  const float maxLength = loop ? kMaxLoopLength : kMaxLength;
  if (!(length > 0.0f && length <= maxLength)) {
    error = "clip " + name + ": length must be above 0 and at most " + std::to_string(static_cast<int>(maxLength)) +
            " seconds";
    return nullptr;
  }
  auto layers = recipe.find("layers");
  if (layers == recipe.end() || !layers->is_array() || layers->empty()) {
    error = "clip " + name + ": needs a list of layers";
    return nullptr;
  }
  if (frequency < 8000 || frequency > 96000) {
    error = "clip " + name + ": frequency must be between 8000 and 96000";
    return nullptr;
  }
  SynthFrame frame;
  frame.frequency = frequency;
  frame.loop = loop;
  frame.periodSamples = static_cast<size_t>(std::ceil(length * static_cast<float>(frequency)));
  frame.length = static_cast<double>(frame.periodSamples) / frequency;
  // A loop is rendered from half a second before its start, out of its own periodic past: by its
  // start every filter has settled into the periodic steady state, so the last sample runs on
  // into the first without a seam.
  frame.warmupSamples = loop ? std::min(frame.periodSamples, static_cast<size_t>(frequency / 2)) : 0;
  std::vector<float> samples(frame.periodSamples + frame.warmupSamples, 0.0f);
  std::mt19937 random(static_cast<unsigned>(Number(recipe, "seed", 1.0f)));
  for (const Json& layer : *layers) {
    std::string why;
    if (!SynthLayer::Render(layer, frame, random, samples, why)) {
      error = "clip " + name + ": " + why;
      return nullptr;
    }
  }
  samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(frame.warmupSamples));
  // Normalise to the peak; a one-shot fades its last few milliseconds so it never ends on a click.
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  const float target = std::clamp(Number(recipe, "peak", 0.8f), 0.0f, 1.0f);
  const float scale = peak > 1e-6f ? target / peak : 0.0f;
  const size_t fade = loop ? 0 : std::min(samples.size(), static_cast<size_t>(frequency / 200));
  for (size_t i = 0; i < samples.size(); ++i) {
    const size_t left = samples.size() - i;
    samples[i] *= scale * (left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1.0f);
  }
  return AudioClip::FromSamples(name, std::move(samples), 1, frequency);
}

int SoundRecipes::LoadDocument(const Json& document, AudioLibrary& library, const std::string& origin) {
  auto clips = document.is_object() ? document.find("clips") : document.end();
  if (!document.is_object() || clips == document.end() || !clips->is_array()) {
    Log::Error("Sound recipes " + origin + ": expected an object with a list \"clips\"");
    return 0;
  }
  const int frequency = static_cast<int>(Number(document, "frequency", 22050.0f));
  if (frequency < 8000 || frequency > 96000) {
    Log::Error("Sound recipes " + origin + ": frequency must be between 8000 and 96000");
    return 0;
  }
  // The clips are independent: synthesize them on every core (the music takes most of the time),
  // then register them and report errors here, in document order.
  const std::size_t count = clips->size();
  if (count == 0) return 0;
  std::vector<AudioClipPtr> made(count);
  std::vector<std::string> errors(count);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) made[i] = Synthesize((*clips)[i], frequency, errors[i]);
  };
  const std::size_t helpers = std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency())) - 1;
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  int loaded = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (made[i]) {
      library.Register(std::move(made[i]));
      ++loaded;
    } else {
      Log::Error("Sound recipes " + origin + ": " + errors[i]);
    }
  }
  return loaded;
}

int SoundRecipes::LoadFile(const std::string& path, AudioLibrary& library) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("Sound recipes not found: " + path);
    return 0;
  }
  std::stringstream text;
  text << file.rdbuf();
  const Json document = Json::parse(text.str(), nullptr, false);
  if (document.is_discarded()) {
    Log::Error("Sound recipes are not valid JSON: " + path);
    return 0;
  }
  return LoadDocument(document, library, path);
}

}  // namespace lb
