#pragma once
// The save file store: the one way save data reaches the disk and comes back. Process-wide state
// (a static class): the folder in use, the document under construction (`DimensionalArray`), the
// text last read (`jsonString`) and the cipher settings.
//
// Files are pretty JSON, or with encryption on one line of Base64 of a fresh 16-byte IV followed by
// the AES-CBC ciphertext (key length 16/24/32 bytes picks AES-128/-192/-256). Every write goes to a
// unique temporary file beside the target (O_EXCL|O_NOFOLLOW), is flushed to the disk and renamed
// over the target, so a save killed at any instant leaves the old file or the new one, never a
// torn one. Names are checked (SafeName): a save name from a preference, the menu or the console
// can never reach outside the store's folder.
//
// Threads: everything here is main-thread only, except that SaveWriter's worker serializes and
// writes a document that was moved out of the store (TakeDocument), so the two never share state.
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/Json.h"
#include "saves/SaveLoadScriptable.h"

namespace Halvarn::JsonManager {

class JsonManager {
 public:
  // Files larger than this are refused unread: a full save of the school is about 40 KB.
  static constexpr std::size_t MaxFileBytes = 1u << 20;

  static void Settings(const SaveLoadScriptable& settings, bool debug);
  // The folder of a choice, ending with "/". Nothing changes.
  static std::string GetFilePath(FilePath path);
  static const std::string& GetCurrentPath() { return folderPath; }
  // The path `name` resolves to in the current folder (".sav" added when it has no full stop);
  // empty when the name is not a safe file name.
  static std::string CheckFilename(std::string_view name);
  static std::string CheckFilename(const std::string& folder, std::string_view name);
  // A plain file name: 1..64 bytes of letters, digits, '_', '-', '.', not starting with '.', and
  // no "..": it cannot name a folder, a parent or a hidden file.
  static bool SafeName(std::string_view name);

  static void ClearArray();
  // Adds a top-level entry; false (and an error) when the key is already there.
  static bool UpdateArray(const std::string& key, lb::Json value);
  // The document under construction, moved out (the store's copy is left empty).
  static lb::Json TakeDocument();
  static const lb::Json& Document() { return DimensionalArray; }

  // Synchronous crash-safe write of the document to the current folder (or `path`'s folder).
  static bool SerializeJsonData(std::string_view name, bool hidden);
  static bool SerializeJsonData(FilePath path, std::string_view name, bool hidden);

  // Resolves and reads a file into jsonString (decrypted when encryption is on). A missing file
  // logs "File (<path>) does not exist!"; a damaged one (too big, bad Base64, wrong key, bad
  // padding, not UTF-8) logs one error. Either way false, and jsonString keeps its text.
  static bool DeserializeData(std::string_view name);
  static bool DeserializeData(FilePath path, std::string_view name);
  // Reads `fullPath` (decrypting when enabled); nothing when missing or damaged (error set).
  static std::optional<std::string> DeserializeJsonData(std::string* error = nullptr);

  // A fresh parse of jsonString: false with `error` for empty or bad JSON.
  static bool Json(lb::Json& out, std::string& error);
  static const std::string& JsonOut() { return jsonString; }

  static std::optional<std::string> EncryptData(std::string_view plain, std::string* error = nullptr);
  static std::optional<std::string> DecryptString(std::string_view base64, std::string* error = nullptr);

  // --- state (process-wide, one copy) ---
  static inline std::string folderPath;
  static inline std::string fullPath;
  static inline bool enableDebug = false;
  static inline bool enableEncryption = false;
  static inline bool pathSet = false;
  static inline lb::Json DimensionalArray = lb::Json::object();
  static inline std::string jsonString;
  static inline std::string cipherKey;

 private:
  static bool ReadResolved(const std::string& path);
};

}  // namespace Halvarn::JsonManager
