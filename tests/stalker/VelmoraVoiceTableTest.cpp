// Her voice tables: every shipped language gives every set in full (a table that silently fell
// back to English would have her speak English text with a foreign voice), and a damaged set keeps
// English while the sound sets of the same table are still taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AssetPaths.h"
#include "platform/storage/JsonFile.h"
#include "stalker/VelmoraVoiceTable.h"

namespace {

TEST(VelmoraVoiceTableTest, EveryShippedLanguageGivesEverySetInItsOwnWords) {
  const VelmoraVoiceTable& english = VelmoraVoiceTable::English();
  for (const char* code : {"en", "de", "es", "fr", "pl"}) {
    lb::Json document;
    std::string error;
    ASSERT_TRUE(lb::JsonFile::Read(lb::AssetPaths::Resolve(std::string("voice/") + code + ".json"), document, error))
        << error;
    std::vector<std::string> problems;
    const VelmoraVoiceTable table = VelmoraVoiceTable::Parse(document, english, problems);
    EXPECT_TRUE(problems.empty()) << code << ": " << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(table.speech, code);
    if (std::string(code) == "en") continue;
    // No set was left in English by copying it over.
    for (int set = 0; set < kVoiceSetCount; ++set)
      EXPECT_NE(table.Set(static_cast<VoiceSet>(set)), english.Set(static_cast<VoiceSet>(set)))
          << code << " " << InfoOf(static_cast<VoiceSet>(set)).name;
  }
}

TEST(VelmoraVoiceTableTest, ADamagedSetKeepsEnglishAndTheRestIsTaken) {
  const VelmoraVoiceTable& english = VelmoraVoiceTable::English();
  struct Case {
    const char* what;
    const char* countToTen;
  };
  const Case cases[] = {
      {"too few numbers", R"(["Eins", "Zwei"])"},
      {"a number that is not text", R"(["1", "2", "3", "4", "5", "6", "7", "8", "9", 10])"},
      {"an empty line", R"(["", "2", "3", "4", "5", "6", "7", "8", "9", "10"])"},
      {"not a list", R"("one to ten")"},
  };
  for (const Case& c : cases) {
    lb::Json document;
    std::string error;
    const std::string text =
        std::string(R"({"speech": "de", "lines": {"heyyou": ["He, du!"], "countToTen": )") + c.countToTen + "}}";
    ASSERT_TRUE(lb::JsonFile::Parse(text, document, error)) << error;
    std::vector<std::string> problems;
    const VelmoraVoiceTable table = VelmoraVoiceTable::Parse(document, english, problems);
    EXPECT_EQ(table.Set(VoiceSet::CountToTen), english.Set(VoiceSet::CountToTen)) << c.what;
    EXPECT_EQ(table.Set(VoiceSet::HeyYou), std::vector<std::string>{"He, du!"}) << c.what;
    EXPECT_EQ(table.Set(VoiceSet::FoundYou), english.Set(VoiceSet::FoundYou)) << c.what;  // not given
    EXPECT_EQ(table.speech, "de") << c.what;
    bool named = false;
    for (const std::string& p : problems) named = named || p.find("countToTen") != std::string::npos;
    EXPECT_TRUE(named) << c.what;
  }
}

}  // namespace
