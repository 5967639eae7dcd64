/*
 * Finds the mode and seed of the save that the preferences ask for. SavedModeToLoad goes from the
 * preferences to a checked path, then to the decoded and validated document, and ReadSavedMode
 * takes the two values out of that document. A step that fails ends in nullopt, so a caller gets
 * both values or neither.
 */
#include "content/SavedGameMode.h"

#include "platform/storage/PlayerPrefs.h"
#include "saves/JsonManager.h"
#include "saves/SaveDocumentCheck.h"
#include "saves/SaveFileIO.h"
#include "saves/SaveLoadScriptable.h"

namespace content {

using Halvarn::JsonManager::FilePath;
using Halvarn::JsonManager::JsonManager;
using Halvarn::JsonManager::SaveLoadScriptable;

std::optional<SavedMode> ReadSavedMode(const lb::Json& document) {
  const auto it = document.find("mode");
  if (it == document.end() || !it->is_object()) return std::nullopt;
  const auto name = it->find("name");
  const auto seed = it->find("seed");
  if (name == it->end() || !name->is_string() || seed == it->end() || !seed->is_number_unsigned()) return std::nullopt;
  const std::optional<GameMode> mode = difficulty::ParseMode(name->get<std::string>());
  const std::uint64_t value = seed->get<std::uint64_t>();
  // The seed has to fit 32 bits: 4294967295 is kept, while 4294967296 gives nothing instead of
  // wrapping to 0 in the cast below.
  if (!mode || value > 0xFFFFFFFFull) return std::nullopt;
  return SavedMode{*mode, static_cast<std::uint32_t>(value)};
}

std::optional<SavedMode> SavedModeToLoad() {
  if (lb::PlayerPrefs::GetInt("LoadGame", 0) == 0 || !lb::PlayerPrefs::HasKey("LoadSaveName")) return std::nullopt;
  const std::string path = JsonManager::CheckFilename(JsonManager::GetFilePath(FilePath::GameSavesPath),
                                                      lb::PlayerPrefs::GetString("LoadSaveName"));
  if (path.empty()) return std::nullopt;
  // The save can only be decoded with the encryption choice and key of these settings.
  const SaveLoadScriptable settings = SaveLoadScriptable::Load();
  saves::SaveReadResult read = saves::ReadSaveFile(path, settings.enableEncryption, settings.cipherKey);
  // A missing or damaged save is the coordinator's to report; the school is then a new game's.
  if (!read.ok || !saves::CheckFullSave(read.document, read.error)) return std::nullopt;
  return ReadSavedMode(read.document);
}

}  // namespace content
