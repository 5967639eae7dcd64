// The save file store on its own: file names, the plain and encrypted forms, the reader's
// refusals, the next free save name and the writer thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/JsonValues.h"
#include "platform/storage/Cipher.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/JsonFile.h"
#include "saves/JsonManager.h"
#include "saves/SaveDocumentCheck.h"
#include "saves/SaveFileIO.h"
#include "saves/SaveGameHandler.h"
#include "saves/SaveWriter.h"
#include "support/TestEngine.h"

namespace {

using Halvarn::JsonManager::JsonManager;

// The "wrong key" case below uses another key of the same length, so the refusal there comes from
// what the key decrypts to, not from its size.
const std::string kKey = "0123456789abcdef0123456789abcdef";

// Each call builds a new document, so a test can damage its own copy while others still compare
// against the whole one. The two slots cover both accepted forms: an empty slot and an item.
lb::Json SmallSave() {
  lb::Json slots = lb::Json::object();
  // An empty slot is the four-letter string "null", not a JSON null. The badSlot case swaps it for
  // another string to show that the exact word matters.
  slots["inv_slot_0"] = "null";
  slots["inv_slot_1"] = lb::Json{{"slotID", 1}, {"itemID", 3}, {"itemAmount", 2}};
  return lb::Json{
      {"scene", "School"},
      {"dateTime", "2027-01-05 03:00:00"},
      {"playerData",
       {{"playerPosition", lb::ToJson(lb::Vector3{1.5f, 1.0f, 0.1f})},
        {"cameraRotation", lb::ToJson(lb::Vector2{90.0f, -10.0f})},
        {"playerHealth", 75.0f}}},
      {"itemSwitcherData", {{"switcherActiveItem", -1}, {"switcherLightObject", 0}, {"switcherWeaponItem", -1}}},
      {"inventoryData", {{"inv_slots_count", 2}, {"slotsData", slots}}}};
}

TEST(SaveStore, FileNamesStayInTheFolder) {
  const std::string folder = "/saves/";
  const struct {
    const char* name;
    const char* path;  // "" when refused
  } cases[] = {
      {"Save0", "/saves/Save0.sav"},
      {"Save0.sav", "/saves/Save0.sav"},
      {"_nextSceneData.dat", "/saves/_nextSceneData.dat"},
      {"../prefs.json", ""},
      {"/etc/passwd", ""},
      {"a/b", ""},
      {".hidden", ""},
      {"..", ""},
      {"", ""},
      {"Save\\0", ""},
      {"Save 1", ""},
  };
  // An accepted name comes back as folder plus name, and .sav is added when the name has no
  // extension: "Save0" becomes /saves/Save0.sav, while the .dat name keeps its own. A refusal is
  // an empty path.
  for (const auto& c : cases) EXPECT_EQ(JsonManager::CheckFilename(folder, c.name), c.path) << c.name;
}

TEST(SaveStore, PlainFormIsPrettyJsonWithVectorObjects) {
  bool ok = false;
  std::string error;
  const std::string text = saves::EncodeSaveText(SmallSave(), false, kKey, error, ok);
  ASSERT_TRUE(ok) << error;
  // The match needs two-space indents and playerPosition as the first member of playerData. It
  // therefore also pins that members keep the order they were added in; sorted by name,
  // cameraRotation would come first.
  EXPECT_NE(text.find("\n  \"playerData\": {\n    \"playerPosition\": {"), std::string::npos) << text;
  const saves::SaveReadResult back = saves::DecodeSaveText(text, false, kKey);
  ASSERT_TRUE(back.ok) << back.error;
  const lb::Json& position = back.document["playerData"]["playerPosition"];
  ASSERT_EQ(position.size(), 3u);
  EXPECT_EQ(position["x"].get<float>(), 1.5f);
  EXPECT_EQ(position["z"].get<float>(), 0.1f);  // single precision reads back exactly
  EXPECT_EQ(back.document, SmallSave());
}

TEST(SaveStore, EncryptedFormIsOneLineOfIvAndBlocksAndNeverRepeats) {
  bool ok = false;
  std::string error;
  const std::string a = saves::EncodeSaveText(SmallSave(), true, kKey, error, ok);
  ASSERT_TRUE(ok) << error;
  // Same document and same key as above: only a fresh IV for each call can make the two texts
  // differ.
  const std::string b = saves::EncodeSaveText(SmallSave(), true, kKey, error, ok);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.find('\n'), std::string::npos);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(lb::Cipher::Base64Decode(a, bytes, error)) << error;
  // The first 16 bytes are the IV, so anything longer means there is cipher text behind it. The
  // next check wants that rest in whole 16-byte blocks.
  EXPECT_GT(bytes.size(), 16u);
  EXPECT_EQ((bytes.size() - 16) % 16, 0u);
  const saves::SaveReadResult ra = saves::DecodeSaveText(a, true, kKey);
  const saves::SaveReadResult rb = saves::DecodeSaveText(b, true, kKey);
  ASSERT_TRUE(ra.ok && rb.ok);
  EXPECT_EQ(ra.text, rb.text);
  EXPECT_EQ(ra.document, SmallSave());
}

// Every kind of damage is refused whole with a reason, never read half-way.
TEST(SaveStore, DamagedFilesAreRefusedWithAReason) {
  bool ok = false;
  std::string error;
  const std::string sealed = saves::EncodeSaveText(SmallSave(), true, kKey, error, ok);
  std::string tampered = sealed;
  // The fresh IV makes this character different from run to run. An 'A' turns into 'B' and
  // anything else into 'A', so the text changes whatever stood there.
  tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';  // last block: padding
  lb::Json wrongType = SmallSave();
  // This and the next two documents are still well-formed JSON, so a check of the members has to
  // refuse them, not the parser.
  wrongType["playerData"]["playerHealth"] = "full";
  lb::Json badSlot = SmallSave();
  badSlot["inventoryData"]["slotsData"]["inv_slot_0"] = "empty";
  lb::Json noInventory = SmallSave();
  noInventory.erase("inventoryData");
  const std::string plain = lb::JsonFile::Pretty(SmallSave());
  // The truncated cipher loses eight characters, which is two whole Base64 groups. The rest still
  // decodes, but four to six bytes are gone and the last block is incomplete. The huge file is one
  // byte over the limit.
  const struct {
    const char* what;
    std::string text;
    bool encrypted;
  } cases[] = {
      {"bad Base64", "not base64!", true},
      {"wrong key", sealed, true},  // read with another key below
      {"bad padding", tampered, true},
      {"truncated cipher", sealed.substr(0, sealed.size() - 8), true},
      {"truncated text", plain.substr(0, plain.size() / 2), false},
      {"bad JSON", "{\"scene\": ", false},
      {"not an object", "[1, 2]", false},
      {"not UTF-8", "{\"scene\": \"\xff\"}", false},
      {"a member of the wrong type", lb::JsonFile::Pretty(wrongType), false},
      {"a slot that is neither null nor an item", lb::JsonFile::Pretty(badSlot), false},
      {"a missing member", lb::JsonFile::Pretty(noInventory), false},
      {"a huge file", std::string(JsonManager::MaxFileBytes + 1, ' '), false},
  };
  for (const auto& c : cases) {
    const std::string key = std::string(c.what) == "wrong key" ? "fedcba9876543210fedcba9876543210" : kKey;
    saves::SaveReadResult r = saves::DecodeSaveText(c.text, c.encrypted, key);
    std::string why = r.error;
    // The member check runs only on a document that decoded. Until then `why` holds the decoder's
    // error, so whichever stage refuses must have given the reason tested below.
    const bool reads = r.ok && saves::CheckFullSave(r.document, why);
    EXPECT_FALSE(reads) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(SaveStore, NextSaveNameCountsOneDigitSavesAndNeverReplacesOne) {
  const std::string folder = testing_support::ScratchFolder();
  // ASSERT_TRUE leaves only the lambda on failure, which is why the lambda returns nothing; the
  // test body carries on.
  const auto touch = [&](const std::string& name) {
    std::string error;
    ASSERT_TRUE(lb::FileSystem::WriteAllText(folder + name, "{}", error)) << error;
  };
  // A folder that does not exist counts as holding no saves.
  EXPECT_EQ(SaveGameHandler::NextSaveName(folder + "missing/", folder + "missing/"), "Save0.sav");
  touch("Save0.sav");
  touch("Save1.sav");
  EXPECT_EQ(SaveGameHandler::NextSaveName(folder, folder), "Save2.sav");
  for (int i = 2; i < 10; ++i) touch("Save" + std::to_string(i) + ".sav");
  EXPECT_EQ(SaveGameHandler::NextSaveName(folder, folder), "Save10.sav");
  touch("Save10.sav");  // two digits: not counted, but taken
  EXPECT_EQ(SaveGameHandler::NextSaveName(folder, folder), "Save11.sav");
  lb::FileSystem::Delete(folder + "Save3.sav");  // nine counted; Save9 is taken
  // The count of nine suggests Save9, but Save9 and Save10 both exist, so the search moves up to
  // Save11. The gap at Save3 is not filled.
  EXPECT_EQ(SaveGameHandler::NextSaveName(folder, folder), "Save11.sav");
}

TEST(SaveStore, WriterCreatesTheFolderAndLeavesNoTemporaryFile) {
  const std::string folder = testing_support::ScratchFolder();
  saves::SaveWriter& writer = saves::SaveWriter::Instance();
  // The writer is one shared instance, so earlier work may still be running or its outcome
  // waiting. Both are cleared here, or TakeFinished below could return another job's result.
  writer.WaitIdle();
  writer.TakeFinished();
  saves::SaveWriter::Job job;
  // The nested folder does not exist yet; the writer has to create it before it can write.
  job.path = folder + "nested/Save0.sav";
  job.document = SmallSave();
  job.encrypt = true;
  job.key = kKey;
  // The job is moved into the writer, so it must not be read after this line.
  ASSERT_TRUE(writer.Start(std::move(job)));
  writer.WaitIdle();
  const auto outcome = writer.TakeFinished();
  ASSERT_TRUE(outcome && outcome->ok) << (outcome ? outcome->error : "no outcome");
  EXPECT_FALSE(writer.Busy());
  const saves::SaveReadResult r = saves::ReadSaveFile(folder + "nested/Save0.sav", true, kKey);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.document, SmallSave());
  // A leftover would carry .tmp. in its name; the finished save does not match the pattern.
  EXPECT_EQ(lb::FileSystem::List(folder + "nested/", "*.tmp.*").size(), 0u);
}

}  // namespace
