// Every data file under assets/ has a reader that goes through the guarded one (DataReader): the
// files a headless game reads as it starts and plays, and those of the other languages as the
// language menu makes them current, are all read by it. A file added with a reader of its own (an
// ifstream, a parse without the limits), or with none, fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "localization/LanguageManager.h"
#include "options/GraphicScriptable.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/DataReader.h"
#include "stalker/VelmoraVoiceTable.h"
#include "support/TestEngine.h"

namespace {

std::string Canonical(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path c = std::filesystem::weakly_canonical(path, ec);
  return ec ? path.string() : c.string();
}

TEST(DataFiles, EveryDataFileUnderAssetsIsReadThroughTheGuardedReader) {
  lb::DataReader::ForgetFilesRead();
  lb::LogCapture log;
  const std::string data = testing_support::ScratchFolder();
  const app::ParseResult run =
      app::ParseCommandLine({"--headless", "--seconds", "3", "--seed", "2", "--data-dir", data});
  ASSERT_TRUE(run.error.empty()) << run.error;
  ASSERT_EQ(app::RunHeadless(run.options), 0);
  // The other languages, as the language menu makes each current (English is the screens' own
  // text; its table is the reference the others are checked against, read by the same reader).
  for (int i = 0; i < LanguageManager::LanguageCount(); ++i) {
    std::string error;
    const std::string code(LanguageManager::Code(i));
    EXPECT_TRUE(LanguageManager::ParseTable(lb::AssetPaths::Resolve("languages/" + code + ".json"), error)) << error;
    VelmoraVoiceTable::Load(code);
  }
  LanguageManager::Reset();
  // The presets, as the options screen reads them.
  EXPECT_TRUE(GraphicScriptable::Load("graphics/presets.json"));

  std::set<std::string> read;
  for (const std::string& path : lb::DataReader::FilesRead()) read.insert(Canonical(path));
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(lb::AssetPaths::Root())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    EXPECT_TRUE(read.count(Canonical(entry.path())))
        << entry.path().string() << " is read by no guarded reader (or not through lb::DataReader)";
  }
  EXPECT_GT(files, 10);
  // And the shipped files read clean.
  for (const lb::LogEntry& e : log.Entries())
    EXPECT_FALSE(e.level == lb::LogLevel::Error && e.text.find(lb::AssetPaths::Root()) != std::string::npos) << e.text;
}

}  // namespace
