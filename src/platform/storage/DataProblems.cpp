/*
 * Groups problems into entries by shape and turns them into a bounded set of log lines. Merge
 * replays another list through Add, and Flush logs what Lines builds before emptying the list. The
 * total count stays equal to the sum of 1 + repeats over the entries, which Lines relies on.
 */
#include "platform/storage/DataProblems.h"

#include "platform/core/Log.h"

namespace lb {
namespace {

// "clips[12].layers[0].gain" -> "clips[].layers[].gain".
std::string ShapeOf(std::string_view member, std::string_view what) {
  std::string shape;
  shape.reserve(member.size() + what.size() + 1);
  bool inIndex = false;
  for (char c : member) {
    if (c == '[') inIndex = true;
    if (c == ']') inIndex = false;
    if (!inIndex || c == '[') shape += c;
  }
  shape += '\n';
  shape += what;
  return shape;
}

}  // namespace

DataProblems::DataProblems(std::string origin) : origin_(std::move(origin)) {}

void DataProblems::Add(std::string_view member, std::string_view what, std::string_view note) {
  ++count_;
  std::string shape = ShapeOf(member, what);
  for (Entry& e : entries_) {
    // A repeat raises only the counters, so the entry keeps the member and note of its first
    // occurrence.
    if (e.shape == shape) {
      ++e.repeats;
      return;
    }
  }
  entries_.push_back({std::move(shape), std::string(member), std::string(what), std::string(note), 0});
}

void DataProblems::Merge(const DataProblems& part, std::string_view note) {
  for (const Entry& e : part.entries_) {
    const std::string joined = e.note + std::string(note);
    // Runs repeats + 1 times so the total still counts every occurrence; each carries the entry's
    // first member.
    for (int i = 0; i <= e.repeats; ++i) Add(e.member, e.what, joined);
  }
}

std::vector<std::string> DataProblems::Lines() const {
  std::vector<std::string> lines;
  const std::string prefix = origin_.empty() ? std::string() : origin_ + ": ";
  int shown = 0;
  for (const Entry& e : entries_) {
    if (static_cast<int>(lines.size()) == kMaxLines - 1 && entries_.size() > static_cast<std::size_t>(kMaxLines)) {
      // With ten entries of one problem each, seven get lines and the eighth reads "3 more
      // problems"; exactly eight entries all get their own.
      lines.push_back(prefix + std::to_string(count_ - shown) + " more problems");
      break;
    }
    std::string line = prefix + (e.member.empty() ? std::string() : e.member + ": ") + e.what;
    if (e.repeats > 0) line += " (and at " + std::to_string(e.repeats) + " more like it)";
    line += e.note;
    lines.push_back(std::move(line));
    shown += 1 + e.repeats;
  }
  return lines;
}

void DataProblems::Flush() {
  for (const std::string& line : Lines()) Log::Error(line);
  entries_.clear();
  count_ = 0;
}

}  // namespace lb
