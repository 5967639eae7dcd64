/*
 * Turns lines of text into voice clips with mouth curves, away from the calling thread. Request
 * hands back a shared line at once and queues it; a single worker takes lines in order, loads
 * their samples from SoundClipCache or has the synth speak them, and publishes the result through
 * the line's state. The queue and its counters live in a Shared block under one mutex, where wake
 * rouses the worker and idle rouses those waiting for it. Without a synth there is no worker, and
 * Request finishes each line itself as silence.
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

// Length of a silent line, by the bytes of its text: 28 bytes last 28 / 14 + 0.3 = 2.3 seconds.
constexpr float kSilentCharactersPerSecond = 14.0f;
constexpr float kSilentPadSeconds = 0.3f;

std::atomic<bool> waitForLate{false};

std::string KeyText(const std::string& text, const SpeechVoice& voice) { return voice.Describe() + "\n" + text; }

}  // namespace

SpeechClipBank::SpeechClipBank(Engine& engine) : shared_(std::make_shared<Shared>()) {
  shared_->synth = SpeechSynth::Installed();
  // The worker holds its own reference to the Shared block and never touches the bank, so it can
  // outlive the bank when StopWorker detaches it.
  if (shared_->synth) worker_ = std::thread([shared = shared_] { Work(shared); });
  engine.SetStateReporter("speech", [this] {
    return Json{{"engine", shared_->synth ? std::string(shared_->synth->Name()) : std::string("none")},
                {"pending", pendingCount()},
                {"spoken", spokenCount()},
                {"cacheHits", cacheHitCount()},
                {"damaged", damagedCount()},
                {"failed", failedCount()}};
  });
}

SpeechClipBank::~SpeechClipBank() { StopWorker(); }

void SpeechClipBank::StopWorker() {
  if (!worker_.joinable()) return;
  bool exited = false;
  {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->stopping = true;
    shared_->wake.notify_all();
    exited =
        shared_->idle.wait_for(lock, std::chrono::duration<double>(kStopSeconds), [this] { return shared_->exited; });
  }
  if (exited) {
    worker_.join();
    return;
  }
  Log::Warning("speech: the speech engine did not finish its line in " +
               std::to_string(static_cast<int>(kStopSeconds)) + " s; it is left to finish on its own");
  // Destroying a std::thread that is still joinable ends the process, so a worker that is stuck in
  // a line has to be detached here.
  worker_.detach();
}

std::uint64_t SpeechClipBank::KeyOf(const SpeechSynth& synth, const std::string& text, const SpeechVoice& voice) {
  // The engine's name and version are part of the key, so another engine or version speaks the
  // line anew instead of replaying stored samples.
  std::string keyText = "speech\n";
  keyText += synth.Name();
  keyText += " ";
  keyText += synth.Version();
  keyText += "\n" + KeyText(text, voice);
  return SoundClipCache::KeyOf(keyText, synth.SampleRate());
}

void SpeechClipBank::Finish(SpokenLine& line, AudioClipPtr clip) {
  line.mouthCurve_ = LipSyncPlayer::BuildMouthCurve(*clip, SpokenLine::kCurveRate);
  line.clip_ = std::move(clip);
  // Must come last: the release store lets a thread that reads Ready with acquire order also see
  // the curve and clip written above.
  line.state_.store(SpokenLine::State::Ready, std::memory_order_release);
}

SpokenLinePtr SpeechClipBank::Request(const std::string& text, const SpeechVoice& voice) {
  const std::string keyText = KeyText(text, voice);
  std::unique_lock<std::mutex> lock(shared_->mutex);
  // The same text and voice share one line in whatever state it is; a failed one is handed back as
  // it stands, not tried again.
  if (auto it = byText_.find(keyText); it != byText_.end()) return it->second;
  auto line = std::make_shared<SpokenLine>();
  line->text = text;
  line->voice = voice;
  byText_.emplace(keyText, line);
  if (!shared_->synth) {
    lock.unlock();
    const float length = static_cast<float>(text.size()) / kSilentCharactersPerSecond + kSilentPadSeconds;
    Finish(*line, AudioClip::Create("speech:" + text, length));
    return line;
  }
  // Set before the line is queued, because the worker reads the key without the lock.
  line->key_ = KeyOf(*shared_->synth, text, voice);
  shared_->queue.push_back(line);
  lock.unlock();
  shared_->wake.notify_one();
  return line;
}

int SpeechClipBank::pendingCount() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return static_cast<int>(shared_->queue.size()) + shared_->busy;
}

bool SpeechClipBank::WaitIdle(double seconds) const {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  return shared_->idle.wait_for(lock, std::chrono::duration<double>(seconds),
                                [this] { return shared_->queue.empty() && shared_->busy == 0; });
}

// Only the first late line costs the full wait: the timeout marks the bank stalled, and further
// calls return at once until the worker completes some line. With a limit of 2 seconds, ten late
// lines asked for in turn hold the caller up for 2 seconds, not 20. False means late or failed.
bool SpeechClipBank::WaitFor(const SpokenLine& line, double seconds) const {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  if (shared_->stalled) return line.ready();
  const bool done = shared_->idle.wait_for(lock, std::chrono::duration<double>(seconds),
                                           [&line] { return line.state() != SpokenLine::State::Pending; });
  if (!done && !shared_->stalled) {
    shared_->stalled = true;
    lock.unlock();
    Log::Warning("speech: the speech engine has not finished a line in " + std::to_string(seconds) +
                 " s; lines are not waited for until it does");
  }
  return line.ready();
}

bool SpeechClipBank::stalled() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->stalled;
}

void SpeechClipBank::SetWaitForLateLines(bool wait) { waitForLate.store(wait); }
bool SpeechClipBank::waitForLateLines() { return waitForLate.load(); }

void SpeechClipBank::Work(const std::shared_ptr<Shared>& shared) {
  for (;;) {
    SpokenLinePtr line;
    {
      std::unique_lock<std::mutex> lock(shared->mutex);
      shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
      // Checked before the queue, so stopping does not wait for queued lines to be spoken; they
      // stay Pending.
      if (shared->stopping) {
        shared->exited = true;
        shared->idle.notify_all();
        return;
      }
      line = shared->queue.front();
      shared->queue.pop_front();
      // Raised under the same lock as the pop, so WaitIdle cannot find the queue empty and nothing
      // busy while this line is still being served.
      ++shared->busy;
    }
    Serve(*shared, *line);
    {
      // Under the lock, so a waiter cannot miss the change of the line's state.
      std::lock_guard<std::mutex> lock(shared->mutex);
      --shared->busy;
      shared->stalled = false;
    }
    shared->idle.notify_all();
  }
}

// Runs without the Shared mutex, so requests go on while a line is spoken. Each return leaves the
// line Ready or Failed, which is what WaitFor waits for.
void SpeechClipBank::Serve(Shared& shared, SpokenLine& line) {
  SpeechSynth& synth = *shared.synth;
  const std::string name = "speech:" + line.text;
  int frequency = 0;
  std::vector<float> samples;
  switch (SoundClipCache::Load(line.key_, frequency, samples)) {
    case SoundClipCache::Lookup::Hit:
      ++shared.cacheHits;
      Finish(line, AudioClip::FromSamples(name, std::move(samples), 1, frequency));
      return;
    case SoundClipCache::Lookup::Damaged:
      // One line for the cache, not one per entry: a damaged folder holds many.
      if (shared.damaged++ == 0)
        Log::Warning("speech cache entry for \"" + line.text + "\" (" + line.voice.Describe() +
                     ") was damaged; speaking it again (the dump's speech.damaged counts any others)");
      break;
    case SoundClipCache::Lookup::Miss:
      break;
  }
  std::string error;
  bool ok = false;
  {
    std::lock_guard<std::mutex> lock(speakMutex);
    ok = synth.Speak(line.voice, line.text, samples, error);
  }
  // An empty result counts as a failure; stored, it would pass the checks in Load and come back as
  // a hit at later starts.
  if (ok && samples.empty()) {
    ok = false;
    error = "no samples";
  }
  // The cache refuses samples outside -1..1 and they would clip anyway.
  for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
  if (!ok) {
    ++shared.failed;
    Log::Error("speech: cannot speak \"" + line.text + "\" (" + line.voice.Describe() + "): " + error);
    line.state_.store(SpokenLine::State::Failed, std::memory_order_release);
    return;
  }
  ++shared.spoken;
  // Stored before Finish, which is given the samples by move.
  SoundClipCache::Store(line.key_, synth.SampleRate(), samples);
  Finish(line, AudioClip::FromSamples(name, std::move(samples), 1, synth.SampleRate()));
}

}  // namespace lb
