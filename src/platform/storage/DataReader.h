#pragma once
// The one way the game reads a data file at run time (authored tables under assets/, and the
// JSON it keeps in the data folder): the file must be a regular file (a pipe, a device or a
// folder in its place is refused without waiting on it or reading from it) within a size limit,
// its text must pass JsonFile's checks (no NUL byte, nesting and entry limits), and its values are
// read through DataNode, whose typed reads name the member of a wrong value and give a default.
// Whatever was wrong is logged once the reader finishes, as DataProblems lines "<file>: <member>:
// <what>" — one line per problem, never one per use of the broken piece.
//
//   lb::DataReader reader("assets/sounds/recipes.json", "Sound recipes");
//   if (!reader.ok()) return;  // "Sound recipes <path>: <why>" is logged when `reader` goes
//   const lb::DataNode root = reader.Root();
//   const int rate = root.Int("frequency", 22050, 8000, 96000);
//
// Every path opened is recorded for the check that each data file of the game has a reader.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/DataNode.h"
#include "platform/storage/DataProblems.h"
#include "platform/storage/Json.h"
#include "platform/storage/JsonFile.h"

namespace lb {

class DataReader {
 public:
  // Reads and parses `path` (used as given). `role` ("Sound recipes") starts each log line, before
  // the path; a file over `maxBytes` (at most JsonFile::MaxBytes) is refused unread.
  explicit DataReader(std::string path, std::string_view role = {}, std::size_t maxBytes = JsonFile::MaxBytes);
  // Parses `text` already in memory under the name `origin` (tests, fuzz targets, embedded data).
  static DataReader FromText(std::string_view text, std::string origin);
  // Finish()es.
  ~DataReader();
  DataReader(const DataReader&) = delete;
  DataReader& operator=(const DataReader&) = delete;

  // The file was read and parsed; its values may still hold problems.
  bool ok() const { return ok_; }
  // Why it could not be read (empty when ok()).
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }
  // The document (null when not ok()), with the file's problem list.
  DataNode Root() { return DataNode(document_, {}, problems_); }
  const Json& document() const { return document_; }
  DataProblems& problems() { return problems_; }

  // Logs what went wrong: the read error, with `consequence` appended ("; the game stays in
  // English"), or the problems found since the last Finish. Later calls log only new problems.
  void Finish(std::string_view consequence = {});
  // What Finish would log, as one text ("<origin>: <why>", lines joined by "; "), for a caller that
  // says it in a line of its own; it is then not logged. Empty when nothing went wrong.
  std::string TakeReport();

  // Every path a DataReader has opened since start-up (or since ForgetFilesRead), in order, once each.
  static std::vector<std::string> FilesRead();
  static void ForgetFilesRead();

 private:
  enum class InMemory { Text };
  DataReader(std::string_view text, std::string origin, InMemory);

  std::string path_;
  std::string error_;
  bool ok_ = false;
  bool errorLogged_ = false;
  Json document_;
  DataProblems problems_;
};

}  // namespace lb
