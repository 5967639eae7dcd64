// JSON text: float round trip, indentation and order, parse errors with a position, typed reads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Vector3.h"
#include "platform/storage/JsonFile.h"
#include "support/TestEngine.h"

namespace {

using lb::Json;
using lb::JsonFile;

// JSON values are turned into text and back, and the tests compare the result with the exact
// float, layout, position or message expected. Parse and Read return false and fill an error
// string on failure, while Compact and Pretty return text directly. ReadMember and
// ReadOptionalMember then pull typed values out of a parsed document, and a refused read leaves
// its target alone. One test takes the whole path through a file on disk.
TEST(JsonFile, FloatsPrintShortAndReadBackToTheSameFloat) {
  EXPECT_EQ(JsonFile::Compact(Json(0.1f)), "0.1");
  // The list takes in both ends of the float range, a fraction with no exact binary form, and
  // whole values, which are the ones at risk of losing their decimal point.
  const float values[] = {0.1f,
                          1.0f / 3.0f,
                          -2.5e-8f,
                          123456.789f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          1.0f,
                          0.0f};
  for (float v : values) {
    Json parsed;
    std::string error;
    ASSERT_TRUE(JsonFile::Parse(JsonFile::Compact(Json(v)), parsed, error)) << error;
    ASSERT_TRUE(parsed.is_number_float()) << v << " must stay a float, not become an integer";
    // The comparison is exact on purpose: a printed form with too few digits would come back as a
    // neighbouring float.
    EXPECT_EQ(parsed.get<float>(), v) << JsonFile::Compact(Json(v));
  }
}

TEST(JsonFile, PrettyUsesTwoSpacesAndKeepsInsertionOrder) {
  Json doc = Json::object();
  doc["scene"] = "Level1";
  doc["playerData"] = {{"position", lb::ToJson(lb::Vector3(1.5f, 0.0f, -2.0f))}};
  // "alpha" is added last and must be printed last; sorted keys would put it first.
  doc["alpha"] = 1;
  const std::string expected =
      "{\n"
      "  \"scene\": \"Level1\",\n"
      "  \"playerData\": {\n"
      "    \"position\": {\n"
      "      \"x\": 1.5,\n"
      "      \"y\": 0.0,\n"
      "      \"z\": -2.0\n"
      "    }\n"
      "  },\n"
      "  \"alpha\": 1\n"
      "}";
  EXPECT_EQ(JsonFile::Pretty(doc), expected);
  // Text that is not UTF-8 is printed with replacement characters instead of throwing.
  EXPECT_NO_THROW(JsonFile::Pretty(Json(std::string("bad \xff byte"))));
}

TEST(JsonFile, ParseErrorsNameLineAndColumn) {
  struct Case {
    const char* text;
    const char* position;
  };
  const Case cases[] = {{"{\n  \"a\": 1,\n  \"b\": }", "line 3, column 8: "},
                        {"{\"a\": 1", "line 1, column 8: "},
                        {"", "line 1, column 1: "},
                        {"[1, 2]\nx", "line 2, column 1: "}};
  for (const Case& c : cases) {
    Json out = "untouched";
    std::string error;
    EXPECT_FALSE(JsonFile::Parse(c.text, out, error)) << c.text;
    EXPECT_EQ(error.rfind(c.position, 0), 0u) << error;
    EXPECT_EQ(out, "untouched");
  }
}

TEST(JsonFile, TypedReadsReportTheMemberAndTheTypeFound) {
  Json doc;
  std::string error;
  ASSERT_TRUE(JsonFile::Parse(R"({"health": "full", "speed": 2.5, "count": 3, "pos": {"x": 1, "y": 2}})", doc, error));

  float speed = 0.0f;
  EXPECT_TRUE(lb::ReadMember(doc, "speed", speed, error));
  EXPECT_EQ(speed, 2.5f);

  float health = -1.0f;
  EXPECT_FALSE(lb::ReadMember(doc, "health", health, error));
  // The refused read must not have replaced the value set before it.
  EXPECT_EQ(health, -1.0f);
  EXPECT_NE(error.find("\"health\""), std::string::npos) << error;
  EXPECT_NE(error.find("string"), std::string::npos) << error;

  int count = 0;
  // 2.5 is refused rather than cut to 2.
  EXPECT_FALSE(lb::ReadMember(doc, "speed", count, error)) << "a float is not an integer";
  EXPECT_FALSE(lb::ReadMember(doc, "missing", count, error));
  EXPECT_NE(error.find("missing member \"missing\""), std::string::npos) << error;

  lb::Vector3 pos;
  EXPECT_FALSE(lb::ReadMember(doc, "pos", pos, error)) << "a vector without z is the wrong shape";
  // An array has no named members, so this must give an error and not a crash.
  EXPECT_FALSE(lb::ReadMember(Json::array(), "speed", speed, error));

  int optional = 7;
  // An absent optional member counts as success and keeps the default already in the variable.
  EXPECT_TRUE(lb::ReadOptionalMember(doc, "absent", optional, error));
  EXPECT_EQ(optional, 7);
  // Optional covers absence alone: a member that is there with the wrong type is still an error.
  EXPECT_FALSE(lb::ReadOptionalMember(doc, "health", optional, error));
}

TEST(JsonFile, WriteThenReadAFile) {
  const std::string path = testing_support::ScratchFolder() + "doc.json";
  // The keys are out of alphabetical order so that the check of the first key below can tell kept
  // order from sorted order.
  Json doc = {{"b", 0.1f}, {"a", "text"}};
  std::string error;
  ASSERT_TRUE(JsonFile::Write(path, doc, error)) << error;
  Json back;
  ASSERT_TRUE(JsonFile::Read(path, back, error)) << error;
  EXPECT_EQ(back, doc);
  EXPECT_EQ(back.begin().key(), "b");
  EXPECT_FALSE(JsonFile::Read(path + ".missing", back, error));
}

}  // namespace
