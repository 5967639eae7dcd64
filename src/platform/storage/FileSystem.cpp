#include "platform/storage/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace lb {
namespace {

std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Writes all of `text` to `fd`, resuming after interrupted or partial writes.
bool WriteFully(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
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
  if (::close(fd) != 0 && ok) {
    error = ErrnoText("cannot close", path);
    ok = false;
  }
  return ok;
}

std::string UniqueTempPath(const std::string& path) {
  static std::atomic<unsigned long> counter{0};
  return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
}

// Makes a finished rename durable: the folder entry itself must reach the disk.
void SyncFolderOf(const std::string& path) {
  std::string folder = fs::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool FileSystem::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool FileSystem::FolderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool FileSystem::CreateFolders(const std::string& path, std::string& error) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (FolderExists(path)) return true;
  error = "cannot create folder " + path + (ec ? ": " + ec.message() : std::string());
  return false;
}

bool FileSystem::CreateFolders(const std::string& path) {
  std::string ignored;
  return CreateFolders(path, ignored);
}

bool FileSystem::ReadAllText(const std::string& path, std::string& out, std::string& error) {
  if (!Exists(path)) {
    error = "no file " + path;
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = ErrnoText("cannot open", path);
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    error = "cannot read " + path;
    return false;
  }
  out = std::move(text).str();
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

bool FileSystem::AtomicReplace(const std::string& path, std::string_view text, std::string& error) {
  const std::string temp = UniqueTempPath(path);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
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

bool FileSystem::Delete(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return false;
  fs::remove(path, ec);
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

bool FileSystem::IsHidden(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  return !name.empty() && name[0] == '.';
}

}  // namespace lb
