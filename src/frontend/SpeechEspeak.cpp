#include "frontend/SpeechEspeak.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace lb::frontend {

namespace {

constexpr float kPeak = 0.85f;
constexpr float kFadeSeconds = 0.006f;

// The line being spoken; the library calls back on the speaking thread, inside espeak_Synth.
std::vector<float>* speaking = nullptr;

// May run many times per line, each call adding a chunk; a null `wav` marks the end of synthesis.
// Dividing by 32768 maps 16384 to 0.5 and -32768 to -1.
int Collect(short* wav, int count, espeak_EVENT*) {
  if (wav && speaking) {
    for (int i = 0; i < count; ++i) speaking->push_back(static_cast<float>(wav[i]) / 32768.0f);
  }
  // Zero tells the library to carry on; 1 would abort the line.
  return 0;
}

void Shape(std::vector<float>& samples, int frequency) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  // An empty or silent line has no peak to divide by and stays as it is.
  if (peak <= 0.0f) return;
  const float gain = kPeak / peak;
  // At 22050 Hz this is 132 samples. Capping it at half the length keeps the two fades of a very
  // short clip from overlapping.
  const auto fade = std::min<std::size_t>(samples.size() / 2, static_cast<std::size_t>(kFadeSeconds * frequency));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    float shape = gain;
    if (i < fade) shape *= static_cast<float>(i) / static_cast<float>(fade);
    const std::size_t fromEnd = samples.size() - 1 - i;
    if (fromEnd < fade) shape *= static_cast<float>(fromEnd) / static_cast<float>(fade);
    samples[i] *= shape;
  }
}

class EspeakSpeech : public SpeechSynth {
 public:
  std::string_view Name() const override { return "espeak-ng"; }
  // Bump when the shaping above or the parameters' meaning change.
  std::string_view Version() const override { return "1.51/shape1"; }
  int SampleRate() const override { return 22050; }

  bool Speak(const SpeechVoice& voice, std::string_view text, std::vector<float>& samples,
             std::string& error) override {
    samples.clear();
    if (!Initialise(error)) return false;
    // Only names the library lists go to it: it opens a voice name as a file below its data folder,
    // so a name such as "../../../x" from a damaged table would open any file at all.
    const std::string variant = voice.whisper ? std::string("whisperf") : voice.variant;
    if (!languages_.count(voice.language)) {
      error = "no voice \"" + voice.language + "\" among the languages espeak-ng lists";
      return false;
    }
    if (!variants_.count(variant)) {
      error = "no variant \"" + variant + "\" among those espeak-ng lists";
      return false;
    }
    const std::string name = voice.language + "+" + variant;
    if (espeak_SetVoiceByName(name.c_str()) != EE_OK) {
      error = "no voice \"" + name + "\"";
      return false;
    }
    espeak_SetParameter(espeakRATE, std::clamp(voice.rate, 80, 450), 0);
    espeak_SetParameter(espeakPITCH, std::clamp(voice.pitch, 0, 100), 0);
    espeak_SetParameter(espeakRANGE, std::clamp(voice.range, 0, 100), 0);
    const std::string line(text);
    speaking = &samples;
    const espeak_ERROR result =
        espeak_Synth(line.c_str(), line.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    speaking = nullptr;
    if (result != EE_OK) {
      samples.clear();
      error = "synthesis failed (" + std::to_string(static_cast<int>(result)) + ")";
      return false;
    }
    Shape(samples, rate_);
    return true;
  }

 private:
  bool Initialise(std::string& error) {
    if (rate_ > 0) return true;
    if (failed_) {
      error = "espeak-ng did not start";
      return false;
    }
    rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate_ <= 0) {
      failed_ = true;
      rate_ = 0;
      error = "espeak-ng did not start (no voice data?)";
      return false;
    }
    if (rate_ != SampleRate()) {
      // Clips are keyed and labelled with SampleRate(); a library at another rate would play at the wrong speed.
      failed_ = true;
      error = "espeak-ng speaks at " + std::to_string(rate_) + " Hz, not " + std::to_string(SampleRate());
      rate_ = 0;
      return false;
    }
    espeak_SetSynthCallback(Collect);
    ListVoices();
    return true;
  }

  // The language codes of every voice ("de", "en-us") and the variants' names ("f3", "whisperf").
  void ListVoices() {
    for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v) {
      // `languages` is a run of (priority byte, code, NUL), ended by a zero priority.
      for (const char* p = (*v)->languages; p && *p; p += std::strlen(p + 1) + 2) languages_.insert(p + 1);
    }
    espeak_VOICE spec{};
    spec.languages = "variant";
    for (const espeak_VOICE** v = espeak_ListVoices(&spec); v && *v; ++v) {
      const std::string id = (*v)->identifier ? (*v)->identifier : "";
      const std::size_t slash = id.rfind('/');
      if (slash != std::string::npos && slash + 1 < id.size()) variants_.insert(id.substr(slash + 1));
    }
  }

  int rate_ = 0;
  bool failed_ = false;
  std::set<std::string> languages_, variants_;
};

}  // namespace

std::shared_ptr<SpeechSynth> CreateEspeakSpeech() {
  // One per process: the library has one global state.
  static std::shared_ptr<SpeechSynth> instance = std::make_shared<EspeakSpeech>();
  return instance;
}

}  // namespace lb::frontend
