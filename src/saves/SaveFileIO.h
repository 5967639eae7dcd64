#pragma once
// The bytes of a save file in and out, apart from the store's state so that the worker thread,
// the saved-game list, the dump and the fuzz target share one reader.
//
// Writing is crash-safe (FileSystem::AtomicReplace): the text goes to "<target>.tmp.<pid>.<n>"
// beside the target, created with O_CREAT|O_EXCL|O_NOFOLLOW (never through a planted link, never
// over another file), written whole, fsync'ed and renamed over the target, then the folder is
// fsync'ed. The temporary name matches no save pattern, and AppFolders' start-up sweep removes one
// a killed process left.
//
// Reading refuses, with one error text, everything that is not a whole document: a file over
// JsonManager::MaxFileBytes, bad Base64, a length that is not the IV plus whole blocks, a wrong key
// or bad padding, text that is not UTF-8, bad JSON, or JSON that is not an object.
#include <string>
#include <string_view>

#include "platform/storage/Json.h"

namespace saves {

struct SaveReadResult {
  bool ok = false;
  lb::Json document;  // an object when ok
  std::string text;   // the plain JSON text when ok
  std::string error;  // why not, when not ok
};

// Plain text, or Base64 of IV + ciphertext when `encrypted`; any thread.
std::string EncodeSaveText(const lb::Json& document, bool encrypted, const std::string& key, std::string& error,
                           bool& ok);
SaveReadResult DecodeSaveText(std::string_view fileText, bool encrypted, const std::string& key);
SaveReadResult ReadSaveFile(const std::string& path, bool encrypted, const std::string& key);

// The crash-safe replace described above; creates the folder when missing. Any thread.
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error);

}  // namespace saves
