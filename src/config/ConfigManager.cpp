/*
 * Keeps the settings as one map of sections in memory and mirrors it to a text file. Choosing a
 * file name builds the path and reads the file into the map, and lookups are then answered from
 * the map. A change updates the map first, formats the whole of it on the caller's thread and
 * hands the text to a background writer, so the caller does not wait for the disk. The map has no
 * lock, so calls that touch it belong on one thread; the writer works on its own copies of path
 * and text. Set the folder before the name, or the game data folder is used.
 */
#include "config/ConfigManager.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/FileSystem.h"

namespace Halvarn::Configuration {
namespace {

struct StoreState {
  std::string folderPath;
  // Empty means no file is in use: ReadFile returns at once and changes stay in memory.
  std::string fullPath;
  bool enableDebug = false;
  // Tells a folder set through SetFilePath from none at all, in which case SetFilename falls back
  // to the game data folder.
  bool pathSet = false;
  Sections dictionary;
  // Key names in reading order, across sections and with repeats. Only ReadFile adds to it, so a
  // key first set by Serialize is not listed.
  std::vector<std::string> keysCache;
};

StoreState& Store() {
  static StoreState state;
  return state;
}

void Debug(const std::string& text) {
  if (Store().enableDebug) lb::Log::Info(text);
}

// One background writer for the whole process. A request replaces any request still waiting, so
// a burst of changes costs one or two writes and the last request always wins; a write never
// starts while another runs.
class ConfigWriter {
 public:
  // The writer is a function-local static, so this runs at process exit. Run leaves its loop only
  // when nothing is pending, so the join lets a waiting change be written first. Without the join,
  // destroying a running std::thread would end the process through std::terminate.
  ~ConfigWriter() {
    {
      std::unique_lock lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Request(std::string path, std::string text) {
    {
      std::unique_lock lock(mutex_);
      // Overwrites a job that is still waiting. If B and then C arrive while A is being written, B
      // is dropped and C is written next: two writes for three requests.
      pending_ = Job{std::move(path), std::move(text)};
      hasPending_ = true;
      // The thread starts with the first request. The check is made under the lock, so two callers
      // cannot both start one.
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  void WaitIdle() {
    std::unique_lock lock(mutex_);
    // Both flags are needed: Run clears hasPending_ before it writes, so that flag alone would
    // report idle while the file is still being written.
    idle_.wait(lock, [this] { return !hasPending_ && !writing_; });
  }

  int completed() const {
    std::unique_lock lock(mutex_);
    return completed_;
  }

 private:
  struct Job {
    std::string path;
    std::string text;
  };

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return hasPending_ || stopping_; });
      if (!hasPending_) return;  // stopping with nothing left to write
      Job job = std::move(pending_);
      hasPending_ = false;
      writing_ = true;
      // The lock is released during the disk work, so Request can queue a newer job meanwhile
      // without waiting for it.
      lock.unlock();
      Write(job);
      lock.lock();
      writing_ = false;
      // Counts finished attempts, failed ones included, because Write only logs its errors.
      ++completed_;
      idle_.notify_all();
    }
  }

  static void Write(const Job& job) {
    std::string error;
    const auto slash = job.path.find_last_of('/');
    // The folder part keeps its slash: for "a/b.cfg" CreateFolders gets "a/". A path without a
    // slash needs no folder.
    if (slash != std::string::npos && !lb::FileSystem::CreateFolders(job.path.substr(0, slash + 1), error)) {
      lb::Log::Error("Config Error: cannot create the folder of " + job.path + ": " + error);
      return;
    }
    if (!lb::FileSystem::AtomicReplace(job.path, job.text, error))
      lb::Log::Error("Config Error: cannot write " + job.path + ": " + error);
  }

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::thread thread_;
  Job pending_;
  bool hasPending_ = false;
  bool writing_ = false;
  bool stopping_ = false;
  int completed_ = 0;
};

ConfigWriter& Writer() {
  static ConfigWriter writer;
  return writer;
}

// Returns a view into the caller's buffer, so it lives only as long as that text. The space test
// is spelled out to stay independent of the locale.
std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Folds ASCII letters only; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Succeeds only when the whole trimmed text is one number in range: "12" and "+12" pass, while
// "12px" and "1,5" fail. `out` is written on success only, so a caller's default survives a bad
// value.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  text = Trim(text);
  // std::from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

// Parses into a wide integer and checks the range before the cast, which would otherwise wrap: for
// an 8-bit target, "200" is refused because it is above 127, while "-128" still fits.
template <class Narrow>
bool ParseNarrow(std::string_view text, Narrow& out) {
  long long wide = 0;
  if (!ParseNumber(text, wide)) return false;
  if (wide < std::numeric_limits<Narrow>::min() || wide > std::numeric_limits<Narrow>::max()) return false;
  out = static_cast<Narrow>(wide);
  return true;
}

// `text` for a log line: control bytes (a NUL among them) as \xNN, at most 120 bytes.
std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text.substr(0, 120)) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative, pass the `<
    // 0x20` test and be escaped as control bytes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      static constexpr char hex[] = "0123456789ABCDEF";
      out += "\\x";
      // The high half of the byte comes first, then the low half: a line feed, 0x0A, gives \x0A.
      out += hex[byte >> 4];
      out += hex[byte & 15];
    } else {
      out += c;
    }
  }
  // The limit counts input bytes, so escaped text can come out longer than 120.
  if (text.size() > 120) out += "...";
  return out;
}

// ParseConfig ends a value at the next double quote, so a stored `say "hi"` would come back as
// `say`. Replacing the quotes before the value enters the map keeps memory and file in agreement.
std::string Sanitize(std::string_view value) {
  std::string out(value);
  if (out.find('"') != std::string::npos) {
    lb::Log::Warning("Config: a value cannot hold a double quote; it was replaced by a single quote");
    std::replace(out.begin(), out.end(), '"', '\'');
  }
  return out;
}

}  // namespace

// Writes a `[section]` header followed by one `key "value"` line per entry, the form ParseConfig
// reads. `compact` only leaves out the blank line between sections.
std::string FormatConfig(const Sections& sections, bool compact) {
  std::string out;
  bool first = true;
  for (const auto& [section, keys] : sections) {
    if (!first && !compact) out += '\n';
    first = false;
    out += '[';
    out += section;
    out += "]\n";
    for (const auto& [key, value] : keys) {
      out += key;
      out += " \"";
      // Every line break (\n, \r\n or \r) becomes one space in both forms: a raw break would
      // split the entry and lose the rest of the value on the next read.
      for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Drops the \r of a \r\n pair and leaves the \n to give the one space, so "a\r\nb" becomes
        // "a b".
        if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') continue;
        out += (c == '\n' || c == '\r') ? ' ' : c;
      }
      out += "\"\n";
    }
  }
  return out;
}

// Adds to `sections` without clearing it: a key already there takes the new value, and of two
// equal keys in the text the later wins. The report still counts both and lists the key twice.
ParseReport ParseConfig(std::string_view text, Sections& sections) {
  ParseReport report;
  std::string current;
  bool inSection = false;
  int headers = 0;
  std::size_t pos = 0;
  // With `<=`, text ending in a line break gives one last empty line, which is skipped. The loop
  // still ends, since pos is then one past the size.
  while (pos <= text.size()) {
    // Headers count towards the limit as well as entries; blank and malformed lines do not.
    if (report.entries + headers >= MaxConfigEntries) {
      report.truncated = true;
      break;
    }
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty()) continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      current.assign(line.substr(1, line.size() - 2));
      // An empty header `[]` closes the current section, so the entries after it are skipped until
      // a named header, rather than landing in the section before.
      inSection = !current.empty();
      if (inSection)
        ++headers;
      else
        ++report.skippedLines;
      continue;
    }
    const std::size_t open = line.find('"');
    if (open == std::string_view::npos) {
      ++report.skippedLines;
      continue;
    }
    // The key is what stands before the first quote. In `volume "0.8"` the quotes are at 7 and 11,
    // so the key is `volume` and the value is the three characters between them.
    const std::string_view key = Trim(line.substr(0, open));
    const std::size_t close = line.find('"', open + 1);
    // Without a closing quote the rest of the line is the value; text after a closing quote is
    // ignored. Trimming means that spaces at either end of a stored value do not survive a read.
    const std::string_view value =
        Trim(close == std::string_view::npos ? line.substr(open + 1) : line.substr(open + 1, close - open - 1));
    if (!inSection || key.empty()) {
      ++report.skippedLines;
      continue;
    }
    // The map is left alone, so a value it already had for this key stays. The line is not counted
    // as malformed either.
    if (value.empty()) continue;  // an empty value is simply not kept
    // The section is created here, not at its header, so a header without a kept entry adds
    // nothing to the map.
    sections[current][key] = std::string(value);
    report.keys.emplace_back(key);
    ++report.entries;
  }
  return report;
}

// std::to_chars gives the shortest text that reads back as the same float, so 0.1f is stored as
// "0.1". It ignores the locale, as ParseNumber does on the way back.
std::string FormatFloat(float value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string FormatBool(bool value) { return value ? "True" : "False"; }

// The result tells whether the text was understood, not the value: "False" sets `out` to false and
// returns true. Other spellings, such as "1" or "yes", return false and leave `out` alone.
bool ConvertConfigValue(std::string_view text, bool& out) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) return out = true, true;
  if (EqualsIgnoreCase(text, "false")) return out = false, true;
  return false;
}
bool ConvertConfigValue(std::string_view text, int& out) { return ParseNumber(text, out); }
bool ConvertConfigValue(std::string_view text, unsigned& out) { return ParseNumber(text, out); }
bool ConvertConfigValue(std::string_view text, std::int64_t& out) { return ParseNumber(text, out); }
bool ConvertConfigValue(std::string_view text, std::uint64_t& out) { return ParseNumber(text, out); }
bool ConvertConfigValue(std::string_view text, std::int16_t& out) { return ParseNarrow(text, out); }
bool ConvertConfigValue(std::string_view text, std::int8_t& out) { return ParseNarrow(text, out); }
bool ConvertConfigValue(std::string_view text, float& out) { return ParseNumber(text, out); }
bool ConvertConfigValue(std::string_view text, double& out) { return ParseNumber(text, out); }
// Not trimmed, unlike the other conversions here, so a single space is a valid character.
bool ConvertConfigValue(std::string_view text, char& out) {
  if (text.size() != 1) return false;
  out = text.front();
  return true;
}
bool ConvertConfigValue(std::string_view text, lb::KeyCode& out) { return lb::ParseKeyCode(Trim(text), out); }
// Takes # with six hex digits, or eight to include alpha, which is 1 when left out. "#FF8000"
// gives red 255/255 = 1, green 128/255 = about 0.502, blue 0 and alpha 1.
bool ConvertConfigValue(std::string_view text, lb::Color& out) {
  text = Trim(text);
  if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    unsigned byte = 0;
    const char* first = text.data() + 1 + i;
    const auto [end, ec] = std::from_chars(first, first + 2, byte, 16);
    // The end check refuses a pair where only the first character is a hex digit. `out` is set
    // after the loop, so a bad pair leaves it unchanged.
    if (ec != std::errc() || end != first + 2) return false;
    channels[i / 2] = static_cast<float>(byte) / 255.0f;
  }
  out = lb::Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

// --- folders and file ---

void ConfigManager::SetFilePath(FilePath path) {
  // Leaves fullPath as it is: reads and writes move to the new folder only at the next
  // SetFilename.
  Store().folderPath = GetFolderPath(path);
  Store().pathSet = true;
}

// Selects the file and reads it at once. The map is not cleared first, so entries of a file read
// earlier stay unless the new one holds the same keys; call Reset for a fresh start.
void ConfigManager::SetFilename(const std::string& name) {
  StoreState& s = Store();
  if (!s.pathSet) s.folderPath = GetFolderPath(FilePath::GameDataPath);
  std::string why;
  if (!IsPlainFileName(name, why)) {
    lb::Log::Error("Config Error: refused the file name \"" + Printable(name) + "\": " + why +
                   "; no config file is used");
    // Clearing the path keeps later changes from being written to the file chosen before.
    s.fullPath.clear();
    return;
  }
  // Joined without a separator, so the folder path has to end in one.
  s.fullPath = s.folderPath + CheckExtension(name);
  std::string error;
  // A failure is only logged here, since the writer tries to create the folder again before each
  // write.
  if (!lb::FileSystem::FolderExists(s.folderPath) && !lb::FileSystem::CreateFolders(s.folderPath, error))
    lb::Log::Error("Config Error: cannot create the folder " + s.folderPath + ": " + error);
  ReadFile();
}

// Sets `why` only on refusal. The double dot is refused anywhere in the name, so "a..b" fails too,
// while a single dot, as in "my.cfg", passes.
bool ConfigManager::IsPlainFileName(std::string_view name, std::string& why) {
  if (name.empty()) {
    why = "the name is empty";
    return false;
  }
  if (name.size() > MaxFileNameBytes) {
    why = "the name is " + std::to_string(name.size()) + " bytes long, more than " + std::to_string(MaxFileNameBytes);
    return false;
  }
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      why = "the name holds a control character";
      return false;
    }
    if (c == '/' || c == '\\') {
      why = "a file name cannot hold a folder separator";
      return false;
    }
  }
  if (name.find("..") != std::string_view::npos) {
    why = "a file name cannot hold \"..\"";
    return false;
  }
  return true;
}

std::string ConfigManager::GetFolderPath(FilePath path) {
  // The documents root already is the product's own folder.
  return path == FilePath::DocumentsPath ? lb::AppFolders::documentsPath() : lb::AppFolders::dataPath() + "Data/";
}

// The same roots as GetFolderPath but without "Data/", for callers that name their own subfolder.
std::string ConfigManager::GetFilepathRoot(FilePath path) {
  return path == FilePath::DocumentsPath ? lb::AppFolders::documentsPath() : lb::AppFolders::dataPath();
}

std::string ConfigManager::GetFileAndPath(FilePath path, const std::string& name) {
  return GetFolderPath(path) + CheckExtension(name);
}

std::string ConfigManager::GetFileAndPathFolder(FilePath path, const std::string& folder, const std::string& name) {
  return GetFilepathRoot(path) + folder + "/" + CheckExtension(name);
}

std::string ConfigManager::CheckExtension(const std::string& name) {
  // A dot anywhere counts as an extension: "GameConfig" becomes "GameConfig.cfg", while "save.1"
  // stays as it is.
  return name.find('.') == std::string::npos ? name + ".cfg" : name;
}

bool ConfigManager::ExistFile(const std::string& name) {
  const std::string path = Store().folderPath + CheckExtension(name);
  const bool exists = lb::FileSystem::Exists(path);
  Debug(std::string("<color=") + (exists ? "green" : "red") + ">" + path + "</color> ");
  return exists;
}

bool ConfigManager::ExistFileWithPath(const std::string& folder, const std::string& name) {
  return lb::FileSystem::Exists(folder + CheckExtension(name));
}

// Expects the name without an extension, since ".cfg" is added in any case. The map is untouched,
// so a later change writes the file again if it is the current one.
void ConfigManager::RemoveFile(FilePath path, const std::string& name) {
  const std::string file = GetFolderPath(path) + name + ".cfg";
  if (lb::FileSystem::Exists(file)) {
    if (!lb::FileSystem::Delete(file))
      lb::Log::Error("Config Error: cannot remove " + file);
    else
      Debug("<color=red>Config File Removed:</color> " + file);
  } else {
    Debug("<color=yellow>Config File Not Found:</color> " + file);
  }
}

void ConfigManager::DuplicateFile(FilePath path, const std::string& name, const std::string& copyName) {
  const std::string folder = GetFolderPath(path);
  const std::string from = folder + CheckExtension(name);
  if (!lb::FileSystem::Exists(from)) {
    Debug("<color=yellow>Config File Not Found:</color> " + from);
    return;
  }
  std::string error;
  if (!lb::FileSystem::Copy(from, folder + copyName + ".cfg", true, error))
    lb::Log::Error("Config Error: cannot copy " + from + ": " + error);
}

void ConfigManager::EnableDebugging(bool enable) { Store().enableDebug = enable; }
const std::string& ConfigManager::folderPath() { return Store().folderPath; }
const std::string& ConfigManager::fullPath() { return Store().fullPath; }
bool ConfigManager::enableDebug() { return Store().enableDebug; }

void ConfigManager::ReadFile() {
  StoreState& s = Store();
  // A missing file is left without a message here; ConfigHandler decides how serious that is.
  if (s.fullPath.empty() || !lb::FileSystem::Exists(s.fullPath)) return;
  // A write still on its way would make the file look older than the map.
  Writer().WaitIdle();
  std::string text, error;
  if (!lb::FileSystem::ReadAllText(s.fullPath, text, error, MaxConfigBytes)) {
    lb::Log::Error("Config Error: cannot read " + s.fullPath + ": " + error + "; the defaults are used");
    return;
  }
  const ParseReport report = ParseConfig(text, s.dictionary);
  // Appended, not replaced, so GetKey indices from an earlier read stay valid and a second read of
  // the same file repeats its keys.
  s.keysCache.insert(s.keysCache.end(), report.keys.begin(), report.keys.end());
  if (report.truncated) {
    lb::Log::Error("Config Error: " + s.fullPath + " has more than " + std::to_string(MaxConfigEntries) +
                   " keys and sections; the rest of the file is ignored");
  }
  if (report.skippedLines > 0) {
    lb::Log::Error("Config Error: " + s.fullPath + " has " + std::to_string(report.skippedLines) +
                   " malformed line(s), skipped; " +
                   (report.entries == 0 ? std::string("the defaults are used")
                                        : std::to_string(report.entries) + " setting(s) were read"));
  }
}

// --- reads ---

bool ConfigManager::ContainsSection(std::string_view section) { return Store().dictionary.Contains(section); }

bool ConfigManager::ContainsSectionKey(std::string_view section, std::string_view key) {
  const Section* s = Store().dictionary.Find(section);
  return s && s->Contains(key);
}

// Returns a copy, which later changes to the map do not affect. A missing section and a missing
// key both give nullopt and differ only in the debug line.
std::optional<std::string> ConfigManager::Deserialize(std::string_view section, std::string_view key) {
  const Section* s = Store().dictionary.Find(section);
  if (!s) {
    Debug("<color=yellow>No section with this name found</color>");
    return std::nullopt;
  }
  const std::string* value = s->Find(key);
  if (!value) {
    Debug("<color=yellow>No key in this section found</color>");
    return std::nullopt;
  }
  return *value;
}

std::optional<Section> ConfigManager::DeserializeSection(std::string_view section) {
  const Section* s = Store().dictionary.Find(section);
  if (!s) {
    Debug("<color=yellow>No section with this name found</color>");
    return std::nullopt;
  }
  return *s;
}

int ConfigManager::GetSectionKeys(std::string_view section) {
  const Section* s = Store().dictionary.Find(section);
  return s ? static_cast<int>(s->size()) : 0;
}

int ConfigManager::GetKeysCount() { return static_cast<int>(Store().keysCache.size()); }

std::string ConfigManager::GetKey(int index) {
  const auto& cache = Store().keysCache;
  return index >= 0 && index < static_cast<int>(cache.size()) ? cache[static_cast<std::size_t>(index)] : std::string();
}

// --- changes ---

void ConfigManager::Serialize(std::string_view section, std::string_view key, std::string_view value) {
  // Creates the section and key when they are new. An empty value is held in memory and written,
  // but ParseConfig drops it on the next read.
  Store().dictionary[section][key] = Sanitize(value);
  RequestWrite(false);
}

void ConfigManager::Serialize(std::string_view section, const Section& values) {
  if (values.empty()) {
    Debug("<color=yellow>Dictionary is Empty!</color>");
    return;
  }
  Section& target = Store().dictionary[section];
  // Merges: keys of the section that are not in `values` keep their value. One write request
  // follows for the whole set.
  for (const auto& [key, value] : values) target[key] = Sanitize(value);
  RequestWrite(false);
}

// The lookup itself inserts the section. No write is requested, so its header reaches the file
// only with a later change.
void ConfigManager::CreateSection(std::string_view section) { Store().dictionary[section]; }

void ConfigManager::RemoveSectionKey(std::string_view section, std::string_view key) {
  Section* s = Store().dictionary.Find(section);
  if (!s || !s->Contains(key)) return;
  // Removing the last key takes the section with it, so no empty header is left in the file.
  if (s->size() == 1)
    Store().dictionary.Erase(section);
  else
    s->Erase(key);
  RequestWrite(true);
}

void ConfigManager::RemoveSection(std::string_view section) {
  // Asks for a write only when something was really removed.
  if (Store().dictionary.Erase(section)) RequestWrite(true);
}

void ConfigManager::RequestWrite(bool compact) {
  const StoreState& s = Store();
  if (s.fullPath.empty()) {
    lb::Log::Warning("Config: no config file has been chosen; the change stays in memory");
    return;
  }
  // The text is a snapshot made now, so the map may change again while the writer is still busy
  // with it.
  Writer().Request(s.fullPath, FormatConfig(s.dictionary, compact));
}

void ConfigManager::WaitForWrites() { Writer().WaitIdle(); }
int ConfigManager::CompletedWrites() { return Writer().completed(); }

void ConfigManager::Reset() {
  // Waits first, so that no write from before the reset lands afterwards. The new state has no
  // folder, path, entries or debug flag; the count of completed writes goes on.
  Writer().WaitIdle();
  Store() = StoreState{};
}

const Sections& ConfigManager::ConfigDictionary() { return Store().dictionary; }
const std::vector<std::string>& ConfigManager::ConfigKeysCache() { return Store().keysCache; }

}  // namespace Halvarn::Configuration
