#pragma once
// The speech engine of the game: espeak-ng, speaking synchronously into memory (no audio device)
// at its own sample rate (22,050 Hz). The library keeps one global state, so the process has one
// instance, made by CreateEspeakSpeech(); it initialises the library on its first line, on the
// caller's (the clip bank's worker) thread, so the main thread never waits for the voice data to
// load. Each line is peak-normalised and gets a few milliseconds of fade at both ends, so clips
// neither click nor differ in loudness between languages. A voice's language and variant must be
// among those the library lists (espeak_ListVoices); anything else fails the line unspoken.
#include <memory>

#include "platform/audio/SpeechSynth.h"

namespace lb::frontend {

std::shared_ptr<SpeechSynth> CreateEspeakSpeech();

}  // namespace lb::frontend
