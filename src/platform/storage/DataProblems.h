#pragma once
// What was wrong in one data file (or one part of it, read on another thread), collected while it
// is read and logged when reading is done: one error line per problem, "<file>: <member>: <what>".
// The same problem at many members of the same shape ("clips[3].gain", "clips[9].gain") is one
// line naming the first and counting the others, and a file logs at most kMaxLines lines, so a
// damaged file cannot flood the log. Not thread-safe: give each thread its own and Merge them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

class DataProblems {
 public:
  static constexpr int kMaxLines = 8;

  // `origin` names the file in the log lines (a path, or "<role> <path>").
  explicit DataProblems(std::string origin = {});

  // A problem at `member` (a path such as "clips[2].layers[0].gain"; empty for the file itself).
  // `note` says what became of the broken piece ("; clip \"Slam\" stays silent"); it is shown
  // after the problem and is not part of what repeats match on.
  void Add(std::string_view member, std::string_view what, std::string_view note = {});
  // Takes the problems of `part` (read apart, e.g. on a worker thread), each with `note`.
  void Merge(const DataProblems& part, std::string_view note = {});

  // Problems added so far, repeats included.
  int count() const { return count_; }
  bool empty() const { return count_ == 0; }
  const std::string& origin() const { return origin_; }
  // The lines Flush would log, in the order their problems were first met.
  std::vector<std::string> Lines() const;
  // Logs Lines() as errors and forgets them.
  void Flush();

 private:
  struct Entry {
    std::string shape;  // the member with its indices left out, plus the text: what repeats match on
    std::string member;
    std::string what;
    std::string note;
    int repeats = 0;  // further members of the same shape with the same problem
  };
  std::string origin_;
  std::vector<Entry> entries_;
  int count_ = 0;
};

}  // namespace lb
