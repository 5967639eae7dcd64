/*
 * Turns a JSON document into save text and back, and reads or replaces the file that holds it.
 * ReadSaveFile is a size-limited file read followed by DecodeSaveText. The functions keep nothing
 * between calls: the key and the encryption choice come in as arguments, and failures go out as
 * text.
 */
#include "saves/SaveFileIO.h"

#include <filesystem>

#include "platform/storage/Cipher.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/JsonFile.h"
#include "saves/JsonManager.h"

namespace saves {

std::string EncodeSaveText(const lb::Json& document, bool encrypted, const std::string& key, std::string& error,
                           bool& ok) {
  std::string plain = lb::JsonFile::Pretty(document);
  // Stays true for plain text; only a failed encryption clears it, and the empty text returned
  // then must not be written.
  ok = true;
  if (!encrypted) return plain;
  const lb::CipherResult sealed = lb::Cipher::Encrypt(plain, key);
  if (!sealed.ok) {
    ok = false;
    error = "cannot encrypt the save: " + sealed.error;
    return {};
  }
  return sealed.text;
}

SaveReadResult DecodeSaveText(std::string_view fileText, bool encrypted, const std::string& key) {
  SaveReadResult r;
  // ReadSaveFile already limits its read; this test covers callers that bring their own text.
  if (fileText.size() > Halvarn::JsonManager::JsonManager::MaxFileBytes) {
    r.error = "the file is larger than " + std::to_string(Halvarn::JsonManager::JsonManager::MaxFileBytes) + " bytes";
    return r;
  }
  std::string plain;
  if (encrypted) {
    const lb::CipherResult opened = lb::Cipher::Decrypt(fileText, key);
    if (!opened.ok) {
      r.error = opened.error;
      return r;
    }
    plain = opened.text;
  } else {
    if (!lb::Cipher::IsValidUtf8(fileText)) {
      r.error = "the text is not UTF-8";
      return r;
    }
    plain = std::string(fileText);
  }
  lb::Json document;
  std::string why;
  if (!lb::JsonFile::Parse(plain, document, why)) {
    r.error = "bad JSON: " + why;
    return r;
  }
  if (!document.is_object()) {
    r.error = "the document is not a JSON object";
    return r;
  }
  // Set after the last check, so a failed result carries an error and no half-read document.
  r.ok = true;
  r.document = std::move(document);
  r.text = std::move(plain);
  return r;
}

SaveReadResult ReadSaveFile(const std::string& path, bool encrypted, const std::string& key) {
  std::string text, error;
  if (!lb::FileSystem::ReadAllText(path, text, error, Halvarn::JsonManager::JsonManager::MaxFileBytes)) {
    SaveReadResult r;
    r.error = error;
    return r;
  }
  return DecodeSaveText(text, encrypted, key);
}

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error) {
  // A bare file name has an empty parent path, and then there is no folder to create.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!folder.empty() && !lb::FileSystem::CreateFolders(folder, error)) return false;
  return lb::FileSystem::AtomicReplace(path, text, error);
}

}  // namespace saves
