#pragma once
// Whole-file helpers for saves, settings and preferences. Paths are used exactly as given (never
// handed to a shell); relative paths are relative to the working folder. Every operation reports
// failure through its result (and `error` where given) instead of throwing; none of them logs,
// so callers decide how loud a failure is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

class FileSystem {
 public:
  // A regular file (or a link to one) exists at `path`.
  static bool Exists(const std::string& path);
  // Anything is at `path`: a file, a folder, a pipe, a device, or a link (even one to nothing).
  // With Exists, tells "no file" from "something that is not a file" in a file's place.
  static bool Present(const std::string& path);
  static bool FolderExists(const std::string& path);
  // Creates the folder and any missing parents; true when it exists afterwards.
  static bool CreateFolders(const std::string& path, std::string& error);
  static bool CreateFolders(const std::string& path);

  // Reads the whole file as bytes into `out`. Only regular files (or links to them) are read: a
  // folder, a device or a pipe is refused by name, without waiting on it or reading from it (the
  // check is made on the opened file, so nothing swapped in between check and read gets through).
  // A file of more than `maxBytes` is refused unread, and one that grows past it while it is read
  // is refused too (a hostile file must not fill the memory). On failure `out` is unchanged.
  static bool ReadAllText(const std::string& path, std::string& out, std::string& error,
                          std::size_t maxBytes = static_cast<std::size_t>(-1));
  // Reads the first `bytes` bytes (fewer when the file is shorter) and the file's size, with the
  // checks of ReadAllText (a file over `maxBytes` is refused), so a header can be checked before
  // the rest is read.
  static bool ReadPrefix(const std::string& path, std::size_t bytes, std::string& out, std::uint64_t& fileBytes,
                         std::string& error, std::uint64_t maxBytes = static_cast<std::uint64_t>(-1));
  // Creates or truncates the file and writes `text`. Not crash-safe: use AtomicReplace for files
  // a crash must not destroy.
  static bool WriteAllText(const std::string& path, std::string_view text, std::string& error);
  // Writes `text` to a temporary file beside `path`, flushes it to the disk, then renames it over
  // `path`, so that `path` holds either the old or the new content, never a torn one. The
  // temporary name is unique ("<path>.tmp.<pid>.<n>") and created exclusively, never through a
  // link; it is removed on failure. Every save and cache is written this way. Safe to call from
  // several threads for different paths. When `path` is a regular file that already holds exactly
  // `text` (up to 1 MiB is compared), nothing is written and it returns true.
  static bool AtomicReplace(const std::string& path, std::string_view text, std::string& error);

  // Removes the temporary files AtomicReplace leaves behind when the process is killed mid-write
  // ("<name>.tmp.<pid>.<n>") from `folder` and its subfolders (at most `maxDepth` below it): those
  // of a process that no longer runs, and any older than `maxAgeSeconds` (the process id may have
  // been reused). Files of this process are left alone unless they are that old. Returns how many
  // were removed. Meant for start-up, before anything writes.
  static int RemoveStaleTempFiles(const std::string& folder, int maxDepth = 2, double maxAgeSeconds = 60.0);
  // The process id in a temporary file name of AtomicReplace's pattern, or 0 when `name` is not one.
  static long TempFileOwner(std::string_view name);

  // Removes a file. True when no file is left at `path` (also when there was none).
  static bool Delete(const std::string& path);
  // Copies a file's content; an existing `to` is replaced only when `overwrite` is set.
  static bool Copy(const std::string& from, const std::string& to, bool overwrite, std::string& error);

  // Names (not paths) of the regular files directly inside `folder` whose name matches
  // `pattern`, sorted by byte order. A missing folder gives an empty list.
  static std::vector<std::string> List(const std::string& folder, std::string_view pattern = "*");
  // Name patterns: `?` matches one byte, `*` any run of bytes (also none); the rest literally.
  static bool MatchesPattern(std::string_view name, std::string_view pattern);

  // Linux has no hidden attribute; a file is hidden when its name starts with a full stop. So
  // SetHidden changes nothing and only reports whether the file exists, and IsHidden checks the
  // name. Other platforms set the real attribute here.
  static bool SetHidden(const std::string& path, bool hidden);
  static bool IsHidden(const std::string& path);
};

}  // namespace lb
