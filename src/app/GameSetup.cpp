#include "app/GameSetup.h"

#include <cstdio>
#include <fstream>

#include "app/LeaveEvents.h"
#include "app/ScriptFile.h"
#include "config/ConfigManager.h"
#include "content/GameScenes.h"
#include "frontend/SpeechEspeak.h"
#include "game/GameChoice.h"
#include "interfaces/VelmoraCvars.h"  // registers the stalker's switches with the console
#include "options/GraphicsConsoleCommands.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/SoundClipCache.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/audio/SpeechClipBank.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/CVar.h"
#include "platform/core/Console.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/JsonFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/EventSystem.h"
#include "uikit/TouchFeed.h"

namespace app {

std::unique_ptr<lb::Engine> CreateGameEngine(const Options& options, std::string& error) {
  if (!options.dataDir.empty()) lb::AppFolders::SetDataFolderOverride(options.dataDir);
  lb::AppFolders::EnsureExist();
  // Baked navmesh tiles are kept per school geometry, so later starts skip the bake.
  lb::NavigationWorld::SetDefaultBakeCacheFolder(lb::AppFolders::dataPath() + "Cache/");
  lb::SoundClipCache::SetFolder(lb::AppFolders::dataPath() + "Cache/");
  // Her voice lines are spoken by espeak-ng in the background and kept in the same cache; a headless
  // run, far ahead of the clock, waits for a line it needs, so its trace follows from the seed alone.
  lb::SpeechSynth::Install(lb::frontend::CreateEspeakSpeech());
  lb::SpeechClipBank::SetWaitForLateLines(options.headless);
  // The preferences of this data folder (a process may run several games, as tests do).
  lb::PlayerPrefs::Load();
  // Console variables are process-wide: each run starts from their defaults.
  lb::CVarRegistry::ResetAll();
  auto engine = std::make_unique<lb::Engine>();
  engine->Get<lb::Console>();
  engine->random().Seed(options.seed.value_or(static_cast<unsigned>(std::random_device{}())));
  // The mode: --mode (kept as the player's last choice), else Normal headless and the last choice
  // in a window.
  GameChoice& choice = engine->Get<GameChoice>();
  if (!options.mode.empty()) {
    choice.mode = difficulty::ParseMode(options.mode).value_or(GameMode::Normal);
    GameChoice::Remember(choice.mode, std::nullopt);
  } else {
    choice.mode = options.headless ? GameMode::Normal : GameChoice::LastMode();
  }
  engine->Get<lb::Input>();
  // The game's sounds are synthesized from their recipes (a few hundred milliseconds, most of it the music
  // loops, spread over the cores) on the first start, and read back from the data folder's Cache/ after.
  lb::SoundRecipes::LoadFile(lb::AssetPaths::Resolve("sounds/recipes.json"), engine->Get<lb::AudioLibrary>());
  content::RegisterScenes(*engine);
  RegisterGraphicsConsoleCommands(*engine);
  RegisterAppEventCommand(*engine);
  const std::string scene = StartScene(options);
  if (engine->scenes().IndexOf(scene) < 0) {
    error = "unknown scene \"" + scene + "\" (scenes:";
    for (int i = 0; i < engine->scenes().sceneCountInBuildSettings(); ++i) error += " " + engine->scenes().NameOf(i);
    error += ")";
    return nullptr;
  }
  return engine;
}

std::string StartScene(const Options& options) {
  if (!options.scene.empty()) return options.scene;
  return options.headless ? content::DefaultHeadlessScene() : content::DefaultWindowedScene();
}

bool LoadScriptEvents(const Options& options, std::vector<lb::InputEvent>& events, std::string& error) {
  events.clear();
  if (options.scriptPath.empty()) return true;
  return LoadScriptFile(options.scriptPath, events, error);
}

void ApplyScriptedPointer(const lb::InputEvent& event, lb::Engine& engine) {
  if (event.kind == lb::InputEvent::Kind::Touch) {
    touchfeed::FeedFinger(engine, event.finger, event.phase, {event.x, event.y});
  } else if (event.kind == lb::InputEvent::Kind::Pointer) {
    engine.Get<lb::EventSystem>().InjectPointerMove({event.x, event.y});
  } else if (event.kind == lb::InputEvent::Kind::Key && event.name == "Mouse0") {
    lb::EventSystem& events = engine.Get<lb::EventSystem>();
    const lb::Vector2 at = engine.Get<lb::Input>().pointer();
    if (event.down)
      events.InjectPointerDown(at);
    else
      events.InjectPointerUp(at);
  }
}

int FinishRun(const Options& options, const lb::Engine& engine) {
  lb::PlayerPrefs::SaveIfChanged();
  Halvarn::Configuration::ConfigManager::WaitForWrites();
  if (options.dumpPath.empty()) return 0;
  std::ofstream out(options.dumpPath, std::ios::binary | std::ios::trunc);
  if (out) {
    // Text that is not UTF-8 (a log line quoting a damaged file's bytes) is written as U+FFFD:
    // the library's own printing throws on it, and the run would end without its dump.
    out << lb::JsonFile::Pretty(engine.DumpState()) << "\n";
    out.flush();
  }
  if (!out) {
    std::fprintf(stderr, "lastbell: cannot write dump file %s\n", options.dumpPath.c_str());
    return 3;
  }
  return 0;
}

}  // namespace app
