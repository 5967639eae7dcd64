/*
 * Loads a JSON document from a file or from memory and holds it together with its problem list.
 * Construction settles whether there is a document or a read error; typed reads through Root() may
 * then add problems. Finish and TakeReport both hand these out and share one flag, so the read
 * error is reported once, and the destructor covers whatever is left.
 */
#include "platform/storage/DataReader.h"

#include <algorithm>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"

namespace lb {
namespace {

struct FilesReadRecord {
  std::mutex mutex;
  std::vector<std::string> paths;
};

// Built on first use, so a reader constructed during static initialisation finds it ready.
FilesReadRecord& Record() {
  static FilesReadRecord record;
  return record;
}

void Remember(const std::string& path) {
  FilesReadRecord& r = Record();
  std::lock_guard lock(r.mutex);
  if (std::find(r.paths.begin(), r.paths.end(), path) == r.paths.end()) r.paths.push_back(path);
}

std::string OriginOf(std::string_view role, const std::string& path) {
  return role.empty() ? path : std::string(role) + " " + path;
}

}  // namespace

DataReader::DataReader(std::string path, std::string_view role, std::size_t maxBytes)
    : path_(std::move(path)), problems_(OriginOf(role, path_)) {
  // Recorded before the read, so a path that fails to open is listed too.
  Remember(path_);
  std::string text, why;
  if (!FileSystem::ReadAllText(path_, text, why, std::min(maxBytes, JsonFile::MaxBytes))) {
    // FileSystem's reasons read "<path>: <reason>"; the origin names the path already.
    if (why.rfind(path_ + ": ", 0) == 0) why.erase(0, path_.size() + 2);
    error_ = why;
    return;
  }
  if (!JsonFile::Parse(text, document_, why)) {
    error_ = why;
    // Root() must give a null node after a failed parse, whatever the parser left here.
    document_ = Json();
    return;
  }
  ok_ = true;
}

DataReader DataReader::FromText(std::string_view text, std::string origin) {
  // The tag selects the in-memory constructor, which records no path. The result is built in
  // place, so no temporary's destructor logs early.
  return DataReader(text, std::move(origin), InMemory::Text);
}

DataReader::DataReader(std::string_view text, std::string origin, InMemory)
    : path_(origin), problems_(std::move(origin)) {
  std::string why;
  if (JsonFile::Parse(text, document_, why)) {
    ok_ = true;
  } else {
    error_ = why;
    document_ = Json();
  }
}

DataReader::~DataReader() { Finish(); }

void DataReader::Finish(std::string_view consequence) {
  if (!ok_ && !error_.empty() && !errorLogged_) {
    errorLogged_ = true;
    Log::Error(problems_.origin() + ": " + error_ + std::string(consequence));
  }
  problems_.Flush();
}

std::string DataReader::TakeReport() {
  std::string report;
  if (!ok_ && !error_.empty() && !errorLogged_) {
    errorLogged_ = true;
    report = problems_.origin() + ": " + error_;
  }
  for (const std::string& line : problems_.Lines()) report += (report.empty() ? "" : "; ") + line;
  // Emptied in place under the same origin: nodes from Root() point at this object, and the
  // destructor's Finish must not log these lines again.
  problems_ = DataProblems(problems_.origin());
  return report;
}

std::vector<std::string> DataReader::FilesRead() {
  FilesReadRecord& r = Record();
  std::lock_guard lock(r.mutex);
  // The copy is made while the lock is still held.
  return r.paths;
}

void DataReader::ForgetFilesRead() {
  FilesReadRecord& r = Record();
  std::lock_guard lock(r.mutex);
  r.paths.clear();
}

}  // namespace lb
