/*
 * Passes one job at a time from the calling thread to a worker through `job_`, and its result back
 * through `finished_`; one mutex guards both slots and the flags. Start fills the slot, creates
 * the thread on first use and signals `wake_`. Run empties the slot, encodes and writes without
 * holding the lock, then publishes the outcome and signals `idle_`.
 */
#include "saves/SaveWriter.h"

#include <chrono>

#include "platform/storage/Cipher.h"
#include "platform/storage/FileSystem.h"
#include "saves/SaveFileIO.h"

namespace saves {

SaveWriter& SaveWriter::Instance() {
  static SaveWriter writer;
  return writer;
}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    // A job still queued is written all the same: Run leaves its loop only when the slot is empty,
    // and the join below waits for that.
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool SaveWriter::Busy() const {
  std::lock_guard lock(mutex_);
  return job_.has_value() || running_;
}

bool SaveWriter::Start(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (job_ || running_) return false;
    job_ = std::move(job);
    ++started_;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
  return true;
}

std::optional<SaveWriter::Outcome> SaveWriter::TakeFinished() {
  std::lock_guard lock(mutex_);
  std::optional<Outcome> out = std::move(finished_);
  finished_.reset();
  return out;
}

void SaveWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !job_ && !running_; });
}

int SaveWriter::jobsStarted() const {
  std::lock_guard lock(mutex_);
  return started_;
}

void SaveWriter::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || job_.has_value(); });
      if (!job_) return;  // stopping with nothing left to write
      job = std::move(*job_);
      // Moving from an optional leaves it engaged, so it is emptied by hand. `running_` is raised
      // under the same lock, so Busy and WaitIdle find no gap between queued and running.
      job_.reset();
      running_ = true;
    }
    const auto begin = std::chrono::steady_clock::now();
    Outcome outcome;
    outcome.path = job.path;
    const std::string text = EncodeSaveText(job.document, job.encrypt, job.key, outcome.error, outcome.ok);
    // The thread lives to the process's end, past OpenSSL's clean-up: it keeps no cipher state.
    if (job.encrypt) lb::Cipher::ReleaseThreadState();
    if (outcome.ok) outcome.ok = WriteFileAtomically(job.path, text, outcome.error);
    if (outcome.ok && job.hidden) lb::FileSystem::SetHidden(job.path, true);
    outcome.bytes = text.size();
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    {
      std::lock_guard lock(mutex_);
      // Replaces an outcome nobody has collected yet.
      finished_ = std::move(outcome);
      running_ = false;
    }
    idle_.notify_all();
  }
}

}  // namespace saves
