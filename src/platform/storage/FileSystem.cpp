#include "platform/storage/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;

namespace lb {
namespace {

// Must be called straight after the failing call, because another library call may change errno.
std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

std::string Why() { return std::strerror(errno); }

// Writes all of `text` to `fd`, resuming after interrupted or partial writes.
bool WriteFully(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // A write may take only part of the data, so the pointer and the count move on by what was
    // accepted. EINTR means nothing was written, and the same range is tried again.
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes all of `text` to the open `fd`, flushes it to the disk when `flush` is set, and closes
// it; on failure `error` names `path` and the step that failed.
bool WriteAndClose(int fd, std::string_view text, bool flush, const std::string& path, std::string& error) {
  bool ok = WriteFully(fd, text);
  if (!ok) error = ErrnoText("cannot write", path);
  if (ok && flush && ::fsync(fd) != 0) {
    error = ErrnoText("cannot flush", path);
    ok = false;
  }
  // The descriptor is closed whatever happened before, but a close error is reported only when no
  // earlier step failed, so `error` keeps the first cause.
  if (::close(fd) != 0 && ok) {
    error = ErrnoText("cannot close", path);
    ok = false;
  }
  return ok;
}

// The process id separates programs and the counter separates threads and repeated saves, as in
// "save.json.tmp.1234.1". Staying in the target's folder keeps the later rename within one file
// system.
std::string UniqueTempPath(const std::string& path) {
  static std::atomic<unsigned long> counter{0};
  return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
}

// Makes a finished rename durable: the folder entry itself must reach the disk.
void SyncFolderOf(const std::string& path) {
  std::string folder = fs::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the rename has already happened, so a folder that cannot be opened is not
  // reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool FileSystem::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool FileSystem::Present(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

bool FileSystem::FolderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool FileSystem::CreateFolders(const std::string& path, std::string& error) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Success is judged by the folder being there, not by `ec`, so one that already existed or that
  // another process just made also counts.
  if (FolderExists(path)) return true;
  error = "cannot create folder " + path + (ec ? ": " + ec.message() : std::string());
  return false;
}

bool FileSystem::CreateFolders(const std::string& path) {
  std::string ignored;
  return CreateFolders(path, ignored);
}

namespace {

// Opens `path` for reading and checks, on the opened file itself, that it is a regular file of at
// most `maxBytes`. O_NONBLOCK: opening a pipe with no writer would wait for one; it is refused a
// moment later by its type. Returns the descriptor (-1 with `error` set) and the size.
int OpenRegular(const std::string& path, std::size_t maxBytes, std::uint64_t& size, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = path + (errno == ENOENT || errno == ENOTDIR ? ": no such file" : ": cannot open (" + Why() + ")");
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = path + ": cannot read its size (" + Why() + ")";
    ::close(fd);
    return -1;
  }
  if (S_ISDIR(info.st_mode)) {
    error = path + ": is a folder, not a file";
  } else if (!S_ISREG(info.st_mode)) {
    error = path + ": is not a regular file (a pipe, a device or a socket); refused unread";
  } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    error = path + ": is more than " + std::to_string(maxBytes) + " bytes, the limit for this file; refused unread";
  } else {
    size = static_cast<std::uint64_t>(info.st_size);
    return fd;
  }
  ::close(fd);
  return -1;
}

// Reads up to `limit` bytes from `fd` into `out`, and one more when there is one, so a file that
// grew past the limit while it was read is noticed. False on a read error.
bool ReadUpTo(int fd, std::size_t limit, std::string& out) {
  char buffer[64 * 1024];
  for (;;) {
    const std::size_t left = limit - out.size();  // out never holds more than limit here
    const std::size_t want = left >= sizeof buffer ? sizeof buffer : left + 1;
    const ssize_t n = ::read(fd, buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
    if (out.size() > limit) return true;
  }
}

// Opens `path` as OpenRegular does (refusing a file over `maxBytes`) and reads up to `readLimit`
// bytes of it, one more when there is one.
bool ReadRegular(const std::string& path, std::size_t maxBytes, std::size_t readLimit, std::string& text,
                 std::uint64_t& size, std::string& error) {
  const int fd = OpenRegular(path, maxBytes, size, error);
  if (fd < 0) return false;
  text.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, readLimit)));
  const bool read = ReadUpTo(fd, readLimit, text);
  const int readErrno = errno;
  ::close(fd);
  if (!read) {
    errno = readErrno;
    error = path + ": cannot read (" + Why() + ")";
  }
  return read;
}

}  // namespace

bool FileSystem::ReadAllText(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes) {
  std::string text;
  std::uint64_t size = 0;
  if (!ReadRegular(path, maxBytes, maxBytes, text, size, error)) return false;
  if (text.size() > maxBytes) {
    error = path + ": grew past " + std::to_string(maxBytes) + " bytes, the limit for this file, while it was read";
    return false;
  }
  out = std::move(text);
  return true;
}

bool FileSystem::ReadPrefix(const std::string& path, std::size_t bytes, std::string& out, std::uint64_t& fileBytes,
                            std::string& error, std::uint64_t maxBytes) {
  const std::size_t limit =
      static_cast<std::size_t>(std::min<std::uint64_t>(maxBytes, std::numeric_limits<std::size_t>::max()));
  std::string text;
  if (!ReadRegular(path, limit, bytes, text, fileBytes, error)) return false;
  if (text.size() > bytes) text.resize(bytes);
  out = std::move(text);
  return true;
}

bool FileSystem::WriteAllText(const std::string& path, std::string_view text, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText("cannot open for writing", path);
    return false;
  }
  return WriteAndClose(fd, text, false, path, error);
}

namespace {

// Larger files are written without comparing (a cache of samples, say, is new when written).
constexpr std::size_t kMaxComparedBytes = 1 << 20;

// True when `path` is a regular file (not a link) holding exactly `text`.
bool AlreadyHolds(const std::string& path, std::string_view text) {
  struct stat st {};
  if (text.size() > kMaxComparedBytes || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) != text.size())
    return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  std::string held(text.size(), '\0');
  std::size_t got = 0;
  while (got < held.size()) {
    const ssize_t n = ::read(fd, held.data() + got, held.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  char extra = 0;
  const bool longer = got == held.size() && ::read(fd, &extra, 1) > 0;
  ::close(fd);
  return got == held.size() && !longer && std::string_view(held) == text;
}

}  // namespace

bool FileSystem::AtomicReplace(const std::string& path, std::string_view text, std::string& error) {
  // The settings and preferences are written at every end, mostly unchanged: a file that already
  // holds the text is what the write would leave, and skipping it saves two flushes to the disk.
  if (AlreadyHolds(path, text)) return true;
  const std::string temp = UniqueTempPath(path);
  // A fresh name, created here or not at all: whatever lies in its place (a planted link) is
  // neither followed nor reused.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText("cannot create", temp);
    return false;
  }
  bool ok = WriteAndClose(fd, text, true, temp, error);
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    error = ErrnoText("cannot replace", path);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

long FileSystem::TempFileOwner(std::string_view name) {
  // <name>.tmp.<pid>.<n>: from the end, digits, a full stop, digits, ".tmp." and a non-empty name.
  auto digitsBefore = [&](std::size_t end, std::size_t& start) {
    // At most 18 digits are accepted, so the number built below fits a 64-bit long.
    start = end;
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    return start < end && end - start <= 18;
  };
  std::size_t counterStart = 0, pidStart = 0;
  if (!digitsBefore(name.size(), counterStart) || counterStart == 0 || name[counterStart - 1] != '.') return 0;
  if (!digitsBefore(counterStart - 1, pidStart)) return 0;
  constexpr std::string_view marker = ".tmp.";
  // For "a.tmp.12.3" the counter starts at 9 and the process id at 6, so the marker is found at 1
  // and the result is 12. ".tmp.12.3" has its process id at 5, which leaves no name before the
  // marker, and gives 0.
  if (pidStart <= marker.size() || name.substr(pidStart - marker.size(), marker.size()) != marker) return 0;
  long pid = 0;
  for (std::size_t i = pidStart; i + 1 < counterStart; ++i) pid = pid * 10 + (name[i] - '0');
  return pid;
}

int FileSystem::RemoveStaleTempFiles(const std::string& folder, int maxDepth, double maxAgeSeconds) {
  int removed = 0;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) return 0;
  const auto now = fs::file_time_type::clock::now();
  const long self = static_cast<long>(::getpid());
  // A hostile folder may hold millions of entries; the check is for start-up, so it stays bounded.
  int visited = 0;
  for (; it != fs::recursive_directory_iterator() && visited < 100000; it.increment(ec), ++visited) {
    if (ec) break;
    // Direct entries have depth 0, so with a `maxDepth` of 2 the files two folders down are still
    // examined, but folders at that level are not entered.
    if (it.depth() >= maxDepth) it.disable_recursion_pending();
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const long pid = TempFileOwner(it->path().filename().string());
    if (pid <= 0) continue;
    std::error_code timeError;
    const auto written = it->last_write_time(timeError);
    const bool old = !timeError && std::chrono::duration<double>(now - written).count() > maxAgeSeconds;
    // Signal 0 sends nothing and only tests whether the process exists. Only ESRCH counts as gone,
    // since EPERM means it runs under another user. The range test comes first so that an
    // oversized id is not cut down to some other process's id.
    const bool ownerGone = pid != self && (pid > std::numeric_limits<pid_t>::max() ||
                                           (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH));
    // A file whose time cannot be read is not taken as old, so its owner alone decides.
    if (!old && !ownerGone) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

bool FileSystem::Delete(const std::string& path) {
  std::error_code ec;
  // fs::remove would also delete an empty folder, so folders are turned away first.
  if (fs::is_directory(path, ec)) return false;
  fs::remove(path, ec);
  // symlink_status looks at the link itself, so a dangling link left at `path` still counts as
  // something there.
  return !fs::exists(fs::symlink_status(path, ec));
}

bool FileSystem::Copy(const std::string& from, const std::string& to, bool overwrite, std::string& error) {
  if (!Exists(from)) {
    error = "no file " + from;
    return false;
  }
  std::error_code ec;
  const auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
  if (!fs::copy_file(from, to, options, ec)) {
    error = "cannot copy " + from + " to " + to + (ec ? ": " + ec.message() : std::string(": target exists"));
    return false;
  }
  return true;
}

std::vector<std::string> FileSystem::List(const std::string& folder, std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return names;
  for (const fs::directory_entry& entry : it) {
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;
    std::string name = entry.path().filename().string();
    if (MatchesPattern(name, pattern)) names.push_back(std::move(name));
  }
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool FileSystem::MatchesPattern(std::string_view name, std::string_view pattern) {
  // Greedy match with one backtrack point: the last `*` seen and where it started matching.
  std::size_t n = 0, p = 0;
  std::size_t starAt = std::string_view::npos, starMatch = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      starMatch = n;
    } else if (starAt != std::string_view::npos) {
      // On a mismatch the last star takes in one more byte and matching resumes after it. For
      // "aab" against "*ab", the second "a" fails against "b", so the star takes the first "a" and
      // "ab" then matches.
      p = starAt + 1;
      n = ++starMatch;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool FileSystem::SetHidden(const std::string& path, bool) { return Exists(path); }

// Only the last path component counts: a file inside a hidden folder is not hidden itself, and a
// path ending in "/" has no name and gives false.
bool FileSystem::IsHidden(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  return !name.empty() && name[0] == '.';
}

}  // namespace lb
