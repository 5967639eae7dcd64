#pragma once
// Spoken lines as clips, made in the background. Request() returns at once with a handle whose
// clip becomes ready later: one worker thread per bank reads the line from the data folder's clip
// cache (SoundClipCache, keyed by the text, the voice, the speech engine's name and version and
// its sample rate) or speaks it with the installed SpeechSynth and stores it there, and computes
// the mouth curve the lip-sync player follows, so nothing about a line costs the main thread more
// than a look at an atomic flag. A damaged cache entry is logged, removed and spoken again.
//
// Requests are served in the order they were made; asking again for the same text and voice gives
// the same handle. Without an installed engine a line is ready at once as a silent clip of a
// length that follows the text (about 14 characters a second), so headless timing still holds.
// Get it with engine.Get<SpeechClipBank>(); the worker is joined when the engine goes (a line being
// spoken is finished, the rest of the queue is left), waiting at most kStopSeconds. No wait of the
// bank is without a bound. A damaged cache entry is reported once per bank (the dump counts the
// rest). Reports the dump's "speech" member: the
// engine's name and how many lines are pending, were spoken, read from the cache, found damaged or
// failed.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SpeechSynth.h"
#include "platform/core/EngineSystem.h"

namespace lb {

class Engine;

class SpokenLine {
 public:
  enum class State { Pending, Ready, Failed };

  std::string text;
  SpeechVoice voice;

  State state() const { return state_.load(std::memory_order_acquire); }
  bool ready() const { return state() == State::Ready; }
  // Valid once ready (never changed after): the clip and its mouth curve (0..1 at curveRate per second).
  const AudioClipPtr& clip() const { return clip_; }
  const std::vector<float>& mouthCurve() const { return mouthCurve_; }
  static constexpr float kCurveRate = 30.0f;

 private:
  friend class SpeechClipBank;
  std::atomic<State> state_{State::Pending};
  std::uint64_t key_ = 0;
  AudioClipPtr clip_;
  std::vector<float> mouthCurve_;
};
using SpokenLinePtr = std::shared_ptr<SpokenLine>;

class SpeechClipBank : public EngineSystem {
 public:
  // Seconds the bank's end waits for the worker to finish the line it is on; a speech engine stuck
  // longer is left to itself (its thread detached, keeping what it uses alive), so the game ends.
  static constexpr double kStopSeconds = 2.0;

  explicit SpeechClipBank(Engine&);
  ~SpeechClipBank() override;
  // Lets the worker finish the line it is speaking (storing it in the cache) and stops it; lines
  // still queued are dropped. The destructor does it too; a process leaving without tearing its
  // engine down calls it first. Waits at most kStopSeconds.
  void StopWorker();

  SpokenLinePtr Request(const std::string& text, const SpeechVoice& voice);
  // Lines not yet ready or failed.
  int pendingCount() const;
  // Blocks until every request so far is served or `seconds` have passed; true when none is left.
  // For tests and tools only: the game polls.
  bool WaitIdle(double seconds) const;
  // Blocks until `line` is no longer pending or `seconds` have passed; true when it is ready. A
  // wait that runs out marks the engine as stalled (with one warning): until the worker finishes
  // the line it is on, no further wait waits at all, so a stuck engine costs one wait, not one per
  // frame.
  bool WaitFor(const SpokenLine& line, double seconds) const;
  bool stalled() const;

  // Process-wide: whether a line that is needed before it is ready may be waited for in the frame
  // (WaitFor) instead of over the next frames. Off in the windowed game, where no frame may wait;
  // on in headless runs, whose game time runs far ahead of the clock, so that when her lines start
  // depends on the seed alone and not on how fast the worker happened to be.
  static void SetWaitForLateLines(bool wait);
  static bool waitForLateLines();

  // What the worker did, since this bank was made.
  int spokenCount() const { return shared_->spoken.load(); }
  int cacheHitCount() const { return shared_->cacheHits.load(); }
  int damagedCount() const { return shared_->damaged.load(); }
  int failedCount() const { return shared_->failed.load(); }

  // The cache key of a line for an engine (for tests and tools).
  static std::uint64_t KeyOf(const SpeechSynth& synth, const std::string& text, const SpeechVoice& voice);

 private:
  // What the worker uses, held by it too: a worker left stuck in the speech engine outlives the bank.
  struct Shared {
    std::shared_ptr<SpeechSynth> synth;
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<SpokenLinePtr> queue;
    int busy = 0;
    bool stopping = false, exited = false, stalled = false;
    std::atomic<int> spoken{0}, cacheHits{0}, damaged{0}, failed{0};
  };
  static void Work(const std::shared_ptr<Shared>& shared);
  static void Serve(Shared& shared, SpokenLine& line);
  static void Finish(SpokenLine& line, AudioClipPtr clip);

  std::shared_ptr<Shared> shared_;
  std::unordered_map<std::string, SpokenLinePtr> byText_;  // under shared_->mutex
  std::thread worker_;
};

}  // namespace lb
