/*
 * Registers the console commands that write, load and list saves, and a reporter that returns the
 * same listing with the state of the writer. The listing and the load command both decode a file
 * and run CheckFullSave on it. Load then stores three preferences and opens the loading scene; it
 * puts nothing into the running level itself. Settings come from the live SaveGameHandler when
 * there is one and are otherwise loaded afresh, so neither of the two needs a play scene.
 */
#include "saves/SaveCommands.h"

#include <filesystem>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/JsonFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "saves/JsonManager.h"
#include "saves/SaveDocumentCheck.h"
#include "saves/SaveFileIO.h"
#include "saves/SaveGameHandler.h"
#include "saves/SaveWriter.h"

using Halvarn::JsonManager::FilePath;
using Halvarn::JsonManager::JsonManager;
using Halvarn::JsonManager::SaveLoadScriptable;

namespace saves {
namespace {

lb::Json ListSaves() {
  const SaveLoadScriptable settings =
      SaveGameHandler::instance ? SaveGameHandler::instance->SaveLoadSettings : SaveLoadScriptable::Load();
  const std::string folder = JsonManager::GetFilePath(settings.filePath);
  lb::Json files = lb::Json::array();
  // This pattern is wider than the menu's "Save?.sav", so Save10.sav and files under other names
  // are listed here too.
  for (const std::string& name : lb::FileSystem::List(folder, "*.sav")) {
    std::string text, error;
    const bool readable = lb::FileSystem::ReadAllText(folder + name, text, error, JsonManager::MaxFileBytes);
    SaveReadResult read = DecodeSaveText(text, settings.enableEncryption, settings.cipherKey);
    // The decoder has run on whatever text came back, so after a failed read its error is replaced
    // by the one that tells why the file could not be read.
    if (!readable) read.error = error;
    // CheckFullSave comes last because it needs a decoded document; on a fault it fills
    // read.error, which the entry then carries in place of scene and date.
    const bool ok = readable && read.ok && CheckFullSave(read.document, read.error);
    std::error_code ec;
    const auto size = std::filesystem::file_size(folder + name, ec);
    // A size that cannot be had is given as 0 and does not count as damage.
    lb::Json entry{{"name", name}, {"size", ec ? 0 : static_cast<std::uint64_t>(size)}, {"reads", ok}};
    if (ok) {
      entry["scene"] = read.document["scene"];
      entry["dateTime"] = read.document["dateTime"];
    } else {
      entry["error"] = read.error;
    }
    files.push_back(std::move(entry));
  }
  return files;
}

lb::Json Report() {
  const SaveGameHandler* handler = SaveGameHandler::instance;
  lb::Json j = lb::Json::object();
  j["folder"] = JsonManager::GetCurrentPath();
  j["files"] = ListSaves();
  j["lastSave"] = handler ? handler->lastSave : std::string();
  j["writeInFlight"] = SaveWriter::Instance().Busy();
  j["encrypted"] = JsonManager::enableEncryption;
  // Without a handler these four members are left out rather than reported as 0.
  if (handler) {
    j["savesRequested"] = handler->savesRequested;
    j["lastBuildMs"] = static_cast<float>(handler->lastBuildSeconds * 1000.0);
    j["lastWriteMs"] = static_cast<float>(handler->lastWriteSeconds * 1000.0);
    j["lastFileBytes"] = handler->lastFileBytes;
  }
  return j;
}

std::string Load(lb::Engine& engine, const lb::Console::Words& args) {
  if (args.size() != 1) return "usage: load NAME (a file of the saves folder, e.g. Save0.sav)";
  const SaveLoadScriptable settings =
      SaveGameHandler::instance ? SaveGameHandler::instance->SaveLoadSettings : SaveLoadScriptable::Load();
  const std::string path = JsonManager::CheckFilename(JsonManager::GetFilePath(FilePath::GameSavesPath), args[0]);
  if (path.empty()) return "load: \"" + args[0] + "\" is not a save file name";
  SaveReadResult read = ReadSaveFile(path, settings.enableEncryption, settings.cipherKey);
  if (!read.ok || !CheckFullSave(read.document, read.error))
    return "load: " + args[0] + " cannot be read: " + read.error;
  // Reached only when the file has passed the check, so a refused load leaves the earlier
  // preferences as they were.
  lb::PlayerPrefs::SetInt("LoadGame", 1);
  // Stores the bare file name: a path ending in "/Save3.sav" gives "Save3.sav". Without a slash
  // rfind returns npos, and npos + 1 wraps to 0, so the whole text is kept.
  lb::PlayerPrefs::SetString("LoadSaveName", path.substr(path.rfind('/') + 1));
  lb::PlayerPrefs::SetString("LevelToLoad", read.document["scene"].get<std::string>());
  lb::PlayerPrefs::Save();
  engine.scenes().LoadScene(1);
  return "";
}

}  // namespace

void RegisterSaveCommands(lb::Engine& engine) {
  auto& console = engine.Get<lb::Console>();
  console.Register("save", "save: a full save of the game now",
                   [&engine](const lb::Console::Words& args) -> std::string {
                     if (!args.empty()) return "usage: save";
                     if (!SaveGameHandler::instance) return "save: nothing to save in this scene";
                     SaveGameHandler::instance->Save(true);
                     const SaveGameHandler& handler = *SaveGameHandler::instance;
                     // A waiting save has no name yet, since StartWrite picks it when the write
                     // begins; lastSave would still hold an earlier one.
                     engine.Get<lb::Console>().Print(handler.savesWaiting() > 0
                                                         ? std::string("save: waits for the write in progress")
                                                         : "save: writing " + handler.lastSave);
                     return "";
                   });
  console.Register("load", "load NAME: loads a save of the saves folder",
                   [&engine](const lb::Console::Words& args) { return Load(engine, args); });
  console.Register("saves", "saves: lists the saves folder", [&engine](const lb::Console::Words& args) -> std::string {
    if (!args.empty()) return "usage: saves";
    // "scene" and "dateTime" exist only in entries that read well and "error" only in the others,
    // so "reads" has to be tested before either is fetched.
    for (const lb::Json& f : ListSaves())
      engine.Get<lb::Console>().Print(f["name"].get<std::string>() + "  " +
                                      (f["reads"].get<bool>()
                                           ? f["scene"].get<std::string>() + "  " + f["dateTime"].get<std::string>()
                                           : "damaged: " + f["error"].get<std::string>()) +
                                      "  " + std::to_string(f["size"].get<std::uint64_t>()) + " bytes");
    return "";
  });
  // The handler is looked up anew for each report, so the reporter holds no pointer to one that a
  // scene change has destroyed.
  engine.SetStateReporter("saves", [] { return Report(); });
}

}  // namespace saves
