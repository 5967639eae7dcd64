/*
 * Keeps one save document in memory and moves it to and from files. For a write, entries gather in
 * DimensionalArray through UpdateArray, and SerializeJsonData encodes them into a file. For a
 * read, DeserializeData resolves a name, leaves the decoded text in jsonString, and Json parses it
 * on request. Both directions use the same cipher settings and fullPath, so Settings belongs
 * before either.
 */
#include "saves/JsonManager.h"

#include "platform/core/Log.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Cipher.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/JsonFile.h"
#include "saves/SaveFileIO.h"

namespace Halvarn::JsonManager {

// Copies the values, so a later change to the settings object has no effect until this is called
// again.
void JsonManager::Settings(const SaveLoadScriptable& settings, bool debug) {
  cipherKey = settings.cipherKey;
  enableEncryption = settings.enableEncryption;
  folderPath = GetFilePath(settings.filePath);
  enableDebug = debug;
  pathSet = true;
}

std::string JsonManager::GetFilePath(FilePath path) {
  switch (path) {
    case FilePath::GameDataPath:
      return lb::AppFolders::dataPath() + "Data/";
    case FilePath::GameSavesPath:
      return lb::AppFolders::dataPath() + "Data/SavedGame/";
    case FilePath::DocumentsPath:
      return lb::AppFolders::documentsPath() + "SavedGame/";
  }
  // Reached only when the value matches none of the cases; it falls back to the saved games
  // folder.
  return lb::AppFolders::dataPath() + "Data/SavedGame/";
}

bool JsonManager::SafeName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  // No slash, backslash or colon is on this list, so a name cannot carry a path separator. Bytes
  // outside ASCII fail too.
  for (char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string JsonManager::CheckFilename(const std::string& folder, std::string_view name) {
  if (!SafeName(name)) return {};
  std::string file(name);
  // "slot1" becomes "slot1.sav", while "slot1.json" is kept as it is.
  if (file.find('.') == std::string::npos) file += ".sav";
  return folder + file;
}

std::string JsonManager::CheckFilename(std::string_view name) { return CheckFilename(folderPath, name); }

void JsonManager::ClearArray() {
  DimensionalArray = lb::Json::object();
  jsonString.clear();
}

bool JsonManager::UpdateArray(const std::string& key, lb::Json value) {
  if (!DimensionalArray.is_object()) DimensionalArray = lb::Json::object();
  // A duplicate keeps the first value and refuses the new one. The document therefore has to be
  // emptied with ClearArray or TakeDocument between two saves that use the same keys.
  if (DimensionalArray.contains(key)) {
    lb::Log::Error("Save abandoned: the key \"" + key + "\" is already in the save document");
    return false;
  }
  DimensionalArray[key] = std::move(value);
  return true;
}

lb::Json JsonManager::TakeDocument() {
  lb::Json out = std::move(DimensionalArray);
  // A moved-from value has no dependable content, so the store gets a fresh object. Unlike
  // ClearArray, this leaves jsonString alone.
  DimensionalArray = lb::Json::object();
  return out;
}

bool JsonManager::SerializeJsonData(std::string_view name, bool hidden) {
  if (!pathSet) folderPath = GetFilePath(FilePath::GameSavesPath);
  const std::string path = CheckFilename(name);
  if (path.empty()) {
    lb::Log::Error("Save not written: \"" + std::string(name) + "\" is not a save file name");
    return false;
  }
  fullPath = path;
  std::string error;
  bool ok = false;
  const std::string text = saves::EncodeSaveText(DimensionalArray, enableEncryption, cipherKey, error, ok);
  // An encoding failure stops before the file is touched. After a successful write the document
  // stays in memory; nothing here clears it.
  if (!ok || !saves::WriteFileAtomically(fullPath, text, error)) {
    lb::Log::Error("Save not written: " + error);
    return false;
  }
  if (hidden) lb::FileSystem::SetHidden(fullPath, true);
  if (enableDebug) lb::Log::Info("<color=green>Game Saved: </color> " + fullPath);
  return true;
}

bool JsonManager::SerializeJsonData(FilePath path, std::string_view name, bool hidden) {
  folderPath = GetFilePath(path);
  return SerializeJsonData(name, hidden);
}

bool JsonManager::ReadResolved(const std::string& path) {
  if (path.empty()) {
    lb::Log::Error("Save not read: not a save file name");
    return false;
  }
  // Set before the checks because DeserializeJsonData takes its path from here; it stays on this
  // file even when the read fails.
  fullPath = path;
  if (!lb::FileSystem::Exists(path)) {
    lb::Log::Error("File (" + path + ") does not exist!");
    return false;
  }
  std::string error;
  std::optional<std::string> text = DeserializeJsonData(&error);
  if (!text) {
    lb::Log::Error("Save " + path + " is damaged: " + error);
    return false;
  }
  jsonString = std::move(*text);
  return true;
}

bool JsonManager::DeserializeData(std::string_view name) { return ReadResolved(CheckFilename(name)); }

// The folder counts for this read only: folderPath is not changed, so later calls by name alone
// still use the current folder.
bool JsonManager::DeserializeData(FilePath path, std::string_view name) {
  return ReadResolved(CheckFilename(GetFilePath(path), name));
}

// Works on whatever path the last write or read left in fullPath, and returns the text without
// storing it in jsonString.
std::optional<std::string> JsonManager::DeserializeJsonData(std::string* error) {
  if (!lb::FileSystem::Exists(fullPath)) {
    if (enableDebug) lb::Log::Info("<color=red>File does not exist: </color> " + fullPath);
    if (error) *error = "no file";
    return std::nullopt;
  }
  const saves::SaveReadResult read = saves::ReadSaveFile(fullPath, enableEncryption, cipherKey);
  if (!read.ok) {
    if (error) *error = read.error;
    return std::nullopt;
  }
  if (enableDebug) lb::Log::Info("<color=green>Json string readed successfully</color>");
  return read.text;
}

bool JsonManager::Json(lb::Json& out, std::string& error) {
  // Empty both before the first successful read and after ClearArray.
  if (jsonString.empty()) {
    error = "no document has been read";
    return false;
  }
  return lb::JsonFile::Parse(jsonString, out, error);
}

// Uses cipherKey whether or not enableEncryption is on; that switch matters only for files.
// DecryptString does the same.
std::optional<std::string> JsonManager::EncryptData(std::string_view plain, std::string* error) {
  const lb::CipherResult r = lb::Cipher::Encrypt(plain, cipherKey);
  if (!r.ok) {
    if (error) *error = r.error;
    return std::nullopt;
  }
  return r.text;
}

std::optional<std::string> JsonManager::DecryptString(std::string_view base64, std::string* error) {
  const lb::CipherResult r = lb::Cipher::Decrypt(base64, cipherKey);
  if (!r.ok) {
    if (error) *error = r.error;
    return std::nullopt;
  }
  return r.text;
}

}  // namespace Halvarn::JsonManager
