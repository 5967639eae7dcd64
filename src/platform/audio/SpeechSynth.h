#pragma once
// A text-to-speech engine: turns one line of text into mono samples. The game only ever talks to
// it through SpeechClipBank, whose single worker thread is the one caller of Speak (speech engines
// keep global state), so an implementation needs no locking of its own beyond that.
//
// The app installs one engine for the whole process (headless and windowed runs alike, so tests
// hear the same clips as the game); a process without one gets silent clips whose length follows
// the text, and a test may install a fake.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

// How a line is spoken. Rate in words per minute, pitch and range 0..100 (50 is the voice's own).
struct SpeechVoice {
  std::string language = "en";  // the engine's voice name for the language ("en", "de", "es", "fr", "pl")
  std::string variant = "f3";   // the speaker ("f3" a young woman); ignored while whispering
  bool whisper = false;         // the whispering variant of the same speaker
  int rate = 130;
  int pitch = 50;
  int range = 50;

  // A stable text naming every field, for cache keys and logs.
  std::string Describe() const;
};

class SpeechSynth {
 public:
  virtual ~SpeechSynth() = default;
  virtual std::string_view Name() const = 0;
  // Changes whenever the same text and voice would sound different (engine or post-processing).
  virtual std::string_view Version() const = 0;
  // Samples per second of what Speak produces.
  virtual int SampleRate() const = 0;
  // Replaces `samples` with the spoken line (floats in -1..1). False and `error` when the line
  // could not be spoken; `samples` is then empty.
  virtual bool Speak(const SpeechVoice& voice, std::string_view text, std::vector<float>& samples,
                     std::string& error) = 0;

  // The process's engine; null restores "none". Install before the first SpeechClipBank request.
  static void Install(std::shared_ptr<SpeechSynth> synth);
  static std::shared_ptr<SpeechSynth> Installed();
};

}  // namespace lb
