/*
 * Hands out one shared handle per text and voice and fills it in from a worker thread. Request()
 * files the handle under its key text and queues it; Work() takes lines from the front and passes
 * them to Serve(), which loads or speaks the samples, and Finish() publishes the result. The mutex
 * guards the queue, the map, the busy count and the stop flag, while a line's own state is an
 * atomic that can be polled without it.
 */
#include "platform/audio/SpeechClipBank.h"

#include <algorithm>
#include <chrono>

#include "platform/audio/LipSyncPlayer.h"
#include "platform/audio/SoundClipCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace lb {

namespace {

// Speech engines keep global state: banks of several engines in one process (tests) take turns.
std::mutex speakMutex;

constexpr float kSilentCharactersPerSecond = 14.0f;
constexpr float kSilentPadSeconds = 0.3f;

std::atomic<bool> waitForLate{false};

// A whispering voice's description leaves out its variant, so whispered requests that differ only
// in variant share one handle.
std::string KeyText(const std::string& text, const SpeechVoice& voice) { return voice.Describe() + "\n" + text; }

}  // namespace

SpeechClipBank::SpeechClipBank(Engine& engine) : synth_(SpeechSynth::Installed()) {
  // The engine is picked up once, here; one installed later does not reach this bank.
  if (synth_) worker_ = std::thread([this] { Work(); });
  engine.SetStateReporter("speech", [this] {
    return Json{{"engine", synth_ ? std::string(synth_->Name()) : std::string("none")},
                {"pending", pendingCount()},
                {"spoken", spokenCount()},
                {"cacheHits", cacheHitCount()},
                {"damaged", damagedCount()},
                {"failed", failedCount()}};
  });
}

SpeechClipBank::~SpeechClipBank() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, or the worker could test the flag, miss the change and then sleep
    // through the notification.
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::uint64_t SpeechClipBank::KeyOf(const SpeechSynth& synth, const std::string& text, const SpeechVoice& voice) {
  std::string keyText = "speech\n";
  keyText += synth.Name();
  keyText += " ";
  keyText += synth.Version();
  keyText += "\n" + KeyText(text, voice);
  return SoundClipCache::KeyOf(keyText, synth.SampleRate());
}

// The curve and clip are written before the release store, so a reader whose acquire load sees
// Ready also sees both. Storing the state earlier would expose a half-filled line.
void SpeechClipBank::Finish(SpokenLine& line, AudioClipPtr clip) {
  line.mouthCurve_ = LipSyncPlayer::BuildMouthCurve(*clip, SpokenLine::kCurveRate);
  line.clip_ = std::move(clip);
  line.state_.store(SpokenLine::State::Ready, std::memory_order_release);
}

SpokenLinePtr SpeechClipBank::Request(const std::string& text, const SpeechVoice& voice) {
  const std::string keyText = KeyText(text, voice);
  std::unique_lock<std::mutex> lock(mutex_);
  // A failed line stays in the map too, so asking again returns the same failed handle and does
  // not retry.
  if (auto it = byText_.find(keyText); it != byText_.end()) return it->second;
  auto line = std::make_shared<SpokenLine>();
  line->text = text;
  line->voice = voice;
  byText_.emplace(keyText, line);
  if (!synth_) {
    lock.unlock();
    // Counts bytes, not letters: 28 bytes give 28 / 14 + 0.3 = 2.3 seconds.
    const float length = static_cast<float>(text.size()) / kSilentCharactersPerSecond + kSilentPadSeconds;
    Finish(*line, AudioClip::Create("speech:" + text, length));
    return line;
  }
  // The key must be set before the line is queued, because the worker reads it without the lock.
  line->key_ = KeyOf(*synth_, text, voice);
  queue_.push_back(line);
  lock.unlock();
  wake_.notify_one();
  return line;
}

int SpeechClipBank::pendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A line being served has left the queue, so the busy count keeps it among the pending.
  return static_cast<int>(queue_.size()) + busy_;
}

bool SpeechClipBank::WaitIdle(double seconds) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return idle_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return queue_.empty() && busy_ == 0; });
}

bool SpeechClipBank::WaitFor(const SpokenLine& line, double seconds) const {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                 [&line] { return line.state() != SpokenLine::State::Pending; });
  return line.ready();
}

void SpeechClipBank::SetWaitForLateLines(bool wait) { waitForLate.store(wait); }
bool SpeechClipBank::waitForLateLines() { return waitForLate.load(); }

void SpeechClipBank::Work() {
  for (;;) {
    SpokenLinePtr line;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Tested before the queue, so lines still waiting at shutdown stay Pending.
      if (stopping_) return;
      line = queue_.front();
      queue_.pop_front();
      ++busy_;
    }
    // Runs without the bank's lock, so requests and counts need not wait for speech.
    Serve(*line, *synth_);
    {
      // Under the lock, so a waiter cannot miss the change of the line's state.
      std::lock_guard<std::mutex> lock(mutex_);
      --busy_;
    }
    idle_.notify_all();
  }
}

void SpeechClipBank::Serve(SpokenLine& line, SpeechSynth& synth) {
  const std::string name = "speech:" + line.text;
  int frequency = 0;
  std::vector<float> samples;
  switch (SoundClipCache::Load(line.key_, frequency, samples)) {
    case SoundClipCache::Lookup::Hit:
      ++cacheHits_;
      Finish(line, AudioClip::FromSamples(name, std::move(samples), 1, frequency));
      return;
    case SoundClipCache::Lookup::Damaged:
      ++damaged_;
      Log::Warning("speech cache entry for \"" + line.text + "\" (" + line.voice.Describe() +
                   ") was damaged; speaking it again");
      break;
    case SoundClipCache::Lookup::Miss:
      break;
  }
  std::string error;
  bool ok = false;
  {
    // Held only while speaking; cache reads and curve building in other banks go on meanwhile.
    std::lock_guard<std::mutex> lock(speakMutex);
    ok = synth.Speak(line.voice, line.text, samples, error);
  }
  if (ok && samples.empty()) {
    ok = false;
    error = "no samples";
  }
  // The cache refuses samples outside -1..1 and they would clip anyway.
  for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
  if (!ok) {
    ++failed_;
    Log::Error("speech: cannot speak \"" + line.text + "\" (" + line.voice.Describe() + "): " + error);
    line.state_.store(SpokenLine::State::Failed, std::memory_order_release);
    return;
  }
  ++spoken_;
  // Must come before the clip is made, which moves the samples away.
  SoundClipCache::Store(line.key_, synth.SampleRate(), samples);
  Finish(line, AudioClip::FromSamples(name, std::move(samples), 1, synth.SampleRate()));
}

}  // namespace lb
