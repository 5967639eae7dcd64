#pragma once
// The save writer: one worker thread that serializes, optionally encrypts and crash-safely writes
// one save document at a time, while the main thread runs on.
//
// The document is moved into the job, so nothing is shared while it is written. One job at a
// time: Start refuses while one is in flight, and the coordinator makes a save asked for meanwhile
// wait for the previous one (its document is built only after that). The outcome is collected on
// the main thread (TakeFinished), where it is logged. WaitIdle blocks until the writer is idle
// (quit, scene change before reading a carry-over file, tests). The thread lives for the process
// and is joined at exit; it allocates per job, never per frame.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/storage/Json.h"

namespace saves {

class SaveWriter {
 public:
  struct Job {
    std::string path;
    lb::Json document;
    bool encrypt = false;
    std::string key;
    bool hidden = false;
  };
  struct Outcome {
    std::string path;
    bool ok = false;
    std::string error;
    std::size_t bytes = 0;
    double seconds = 0.0;  // serialization, encryption and the write on the worker
  };

  static SaveWriter& Instance();
  ~SaveWriter();

  bool Busy() const;
  // False (nothing queued) while another job is in flight.
  bool Start(Job job);
  // The outcome of the last finished job, once.
  std::optional<Outcome> TakeFinished();
  void WaitIdle();
  // Jobs started since the process began (the dump shows it).
  int jobsStarted() const;

 private:
  SaveWriter() = default;
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<Job> job_;
  bool running_ = false;
  bool stop_ = false;
  int started_ = 0;
  std::optional<Outcome> finished_;
  std::thread thread_;
};

}  // namespace saves
