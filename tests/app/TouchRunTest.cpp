// A whole headless run played with fingers only, as a phone player plays it: the documented touch
// walk (docs/touch-walk.script) taps Continue, walks up the hall on the stick to the flashlight lying
// ahead in view, takes it off the floor and switches it on, walks on, turns on the look area and
// opens A2's door with the Use button. Checked step by step through the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "platform/storage/Json.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

// The trace line nearest to `time`.
const lb::Json& At(const std::vector<lb::Json>& trace, double time) {
  // The list must not be empty, since front() has no value then; the test asserts more than 20
  // lines before its first call. The strict comparison below keeps the earlier of two equally near
  // lines.
  const lb::Json* best = &trace.front();
  for (const lb::Json& line : trace)
    if (std::abs(line["time"].get<double>() - time) < std::abs((*best)["time"].get<double>() - time)) best = &line;
  return *best;
}

// Returns a pointer into `state`, good for as long as that trace line lives. Null means the button
// is not listed at that moment, which the test uses to check that a button is absent.
const lb::Json* Button(const lb::Json& state, const std::string& name) {
  for (const lb::Json& b : state["touch"]["buttons"])
    if (b["name"] == name) return &b;
  return nullptr;
}

bool Carries(const lb::Json& state, const std::string& item) {
  // A slot may hold something other than an object, and value() throws on those, so the type is
  // checked first.
  for (const lb::Json& slot : state["inventory"]["slots"])
    if (slot.is_object() && slot.value("item", "") == item) return true;
  return false;
}

bool DoorOpen(const lb::Json& state, const std::string& name) {
  for (const lb::Json& d : state["world"]["doors"])
    if (d["name"] == name) return d["isOpened"].get<bool>();
  // An unknown name fails the test outright. Returning false alone would let the "still closed"
  // check pass on a door that does not exist.
  ADD_FAILURE() << "no door " << name;
  return false;
}

TEST(TouchRun, FingersAloneWalkTurnAndOpenADoor) {
  const std::string script = std::string(LASTBELL_SOURCE_DIR) + "/docs/touch-walk.script";
  std::ifstream text(script);
  ASSERT_TRUE(text.good()) << script;
  for (std::string line; std::getline(text, line);) {
    if (line.empty() || line[0] == '#') continue;
    // The spaces on both sides make it match the word as a field of its own, as in "0.5 touch 3
    // down 10 20".
    EXPECT_NE(line.find(" touch "), std::string::npos) << "only finger events: " << line;
  }
  // File names are appended directly, so the folder's path has to end in a separator.
  const std::string dir = testing_support::ScratchFolder();
  std::filesystem::create_directories(dir);
  const app::ParseResult parsed =
      app::ParseCommandLine({"--headless", "--seed", "7", "--seconds", "9.0", "--script", script, "--trace",
                             dir + "trace.jsonl", "--trace-every", "0.25", "--data-dir", dir + "data"});
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  testing_support::FirstStart(parsed.options.dataDir);
  ASSERT_EQ(app::RunHeadless(parsed.options), 0);
  std::vector<lb::Json> trace;
  std::ifstream in(dir + "trace.jsonl");
  for (std::string line; std::getline(in, line);) trace.push_back(lb::Json::parse(line));
  // Nine seconds at one line per 0.25 s give about 36 lines, so 20 or fewer means the run or its
  // trace stopped early.
  ASSERT_GT(trace.size(), 20u);

  // At() hands out references into `trace`, so nothing may be added to it from here on.
  const lb::Json& lookingDown = At(trace, 3.75);
  EXPECT_EQ(lookingDown["interaction"]["target"], "Flashlight") << "dragging down on the look area";
  ASSERT_NE(Button(lookingDown, "Use"), nullptr);
  EXPECT_NE(Button(lookingDown, "Pickup"), nullptr) << "an item in reach";
  EXPECT_EQ(Button(lookingDown, "Flashlight"), nullptr) << "no light carried yet";
  const lb::Json& taken = At(trace, 4.25);
  EXPECT_TRUE(Carries(taken, "Flashlight")) << taken["inventory"].dump();
  EXPECT_NE(Button(taken, "Flashlight"), nullptr);
  EXPECT_TRUE(At(trace, 5.25)["held"]["on"].get<bool>()) << "the Flashlight button brought it out and on";

  // Both moments come from the same run: x has to grow by more than 6 between 0.75 s and 6.0 s.
  const lb::Json& start = At(trace, 0.75);
  const lb::Json& walked = At(trace, 6.0);
  EXPECT_GT(walked["player"]["position"]["x"].get<float>() - start["player"]["position"]["x"].get<float>(), 6.0f)
      << "the stick walks the player down the hall";
  // Finger 0 is a real finger, so zero counts as the stick being held.
  EXPECT_GE(walked["touch"]["stick"]["finger"].get<int>(), 0);
  EXPECT_EQ(Button(walked, "Use"), nullptr) << "nothing to use in the open hall";

  const lb::Json& turned = At(trace, 7.0);
  // Turning left lowers the yaw, so the earlier value comes first; 42 to 50 degrees pass. The
  // plain subtraction does not allow for a wrap at 360 between the two moments.
  EXPECT_NEAR(walked["player"]["yaw"].get<float>() - turned["player"]["yaw"].get<float>(), 46.0f, 4.0f)
      << "the look area turns the view left";

  const lb::Json& facing = At(trace, 7.5);
  EXPECT_EQ(facing["interaction"]["target"], "door");
  ASSERT_NE(Button(facing, "Use"), nullptr) << facing["touch"].dump();
  EXPECT_EQ((*Button(facing, "Use"))["icon"], "open");
  // Seeing the door closed here is what lets the last check credit the tap that follows.
  EXPECT_FALSE(DoorOpen(facing, "A2 door"));

  const lb::Json& after = trace.back();
  EXPECT_TRUE(DoorOpen(after, "A2 door")) << "the Use button opened it";
}

}  // namespace
