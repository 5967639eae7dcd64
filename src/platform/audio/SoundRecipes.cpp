#include "platform/audio/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/audio/AudioLibrary.h"
#include "platform/core/Log.h"

namespace lb {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kMaxLength = 10.0f;  // seconds; longer recipes are refused

float Number(const Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// One-pole coefficient for a cutoff in hertz.
float OnePole(float cutoff, int frequency) {
  if (cutoff <= 0.0f) return 1.0f;
  return 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(frequency));
}

float Envelope(float t, float attack, float decay) {
  if (t < 0.0f) return 0.0f;
  const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
  const float fall = decay > 0.0f ? std::exp(-std::max(0.0f, t - attack) / decay) : 1.0f;
  return rise * fall;
}

bool AddLayer(const Json& layer, std::vector<float>& out, int frequency, std::mt19937& random, std::string& error) {
  if (!layer.is_object()) {
    error = "a layer must be an object";
    return false;
  }
  const std::string type = layer.value("type", std::string());
  const float gain = Number(layer, "gain", 1.0f);
  const float attack = std::max(0.0f, Number(layer, "attack", 0.001f));
  const float decay = std::max(0.0f, Number(layer, "decay", 0.1f));
  const float delay = std::max(0.0f, Number(layer, "delay", 0.0f));
  const float rate = static_cast<float>(frequency);
  if (type == "noise") {
    const float low = OnePole(Number(layer, "lowpass", 0.0f), frequency);
    const float high = OnePole(Number(layer, "highpass", 0.0f), frequency);
    const bool highPass = Number(layer, "highpass", 0.0f) > 0.0f;
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    float lowState = 0.0f, highState = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
      lowState += low * (white(random) - lowState);
      highState += high * (lowState - highState);
      const float v = highPass ? lowState - highState : lowState;
      out[i] += gain * v * Envelope(static_cast<float>(i) / rate - delay, attack, decay);
    }
    return true;
  }
  if (type == "tone") {
    const float from = Number(layer, "frequency", 0.0f);
    if (from <= 0.0f || from >= rate * 0.5f) {
      error = "a tone needs a frequency between 0 and half the sample rate";
      return false;
    }
    const float to = Number(layer, "sweepTo", from);
    const float length = static_cast<float>(out.size()) / rate;
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
      const float t = static_cast<float>(i) / rate;
      const float f = from + (to - from) * (length > 0.0f ? t / length : 0.0f);
      phase += kTwoPi * f / rate;
      out[i] += gain * std::sin(phase) * Envelope(t - delay, attack, decay);
    }
    return true;
  }
  error = "unknown layer type \"" + type + "\" (noise or tone)";
  return false;
}

}  // namespace

AudioClipPtr SoundRecipes::Synthesize(const Json& recipe, int frequency, std::string& error) {
  if (!recipe.is_object()) {
    error = "a clip recipe must be an object";
    return nullptr;
  }
  const std::string name = recipe.value("name", std::string());
  const float length = Number(recipe, "length", 0.0f);
  if (name.empty()) {
    error = "a clip recipe needs a name";
    return nullptr;
  }
  if (!(length > 0.0f && length <= kMaxLength)) {
    error = "clip " + name + ": length must be above 0 and at most 10 seconds";
    return nullptr;
  }
  auto layers = recipe.find("layers");
  if (layers == recipe.end() || !layers->is_array() || layers->empty()) {
    error = "clip " + name + ": needs a list of layers";
    return nullptr;
  }
  std::vector<float> samples(static_cast<size_t>(std::ceil(length * static_cast<float>(frequency))), 0.0f);
  std::mt19937 random(static_cast<unsigned>(Number(recipe, "seed", 1.0f)));
  for (const Json& layer : *layers) {
    std::string why;
    if (!AddLayer(layer, samples, frequency, random, why)) {
      error = "clip " + name + ": " + why;
      return nullptr;
    }
  }
  // Normalise to the peak, and fade the last few milliseconds so the clip never ends on a click.
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  const float target = std::clamp(Number(recipe, "peak", 0.8f), 0.0f, 1.0f);
  const float scale = peak > 1e-6f ? target / peak : 0.0f;
  const size_t fade = std::min(samples.size(), static_cast<size_t>(frequency / 200));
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
  int loaded = 0;
  for (const Json& recipe : *clips) {
    std::string error;
    if (AudioClipPtr clip = Synthesize(recipe, frequency, error)) {
      library.Register(std::move(clip));
      ++loaded;
    } else {
      Log::Error("Sound recipes " + origin + ": " + error);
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
