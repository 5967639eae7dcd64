// Whole headless runs of the school, seeded and scripted as a player would play them, checked
// from outside through the dump's "world", "interaction", "player" and "game" members.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "platform/storage/Json.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

// `prefs` (when not empty) is written as the data folder's stored preferences first.
lb::Json RunSchool(const std::string& script, double seconds, const char* seed = "11" /* A1 and A2 not locked */,
                   const std::string& prefs = "") {
  static int runs = 0;
  const std::string dir = testing_support::ScratchFolder() + "run" + std::to_string(++runs) + "/";
  std::filesystem::create_directories(dir + "data");
  { std::ofstream(dir + "script.txt") << script; }
  if (!prefs.empty()) std::ofstream(dir + "data/prefs.json") << prefs;
  const app::ParseResult parsed =
      app::ParseCommandLine({"--headless", "--seed", seed, "--seconds", std::to_string(seconds), "--script",
                             dir + "script.txt", "--dump", dir + "out.json", "--data-dir", dir + "data"});
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  testing_support::FirstStart(parsed.options.dataDir);
  EXPECT_EQ(app::RunHeadless(parsed.options), 0);
  std::ifstream in(dir + "out.json");
  std::stringstream text;
  text << in.rdbuf();
  return lb::Json::parse(text.str(), nullptr, false);
}

// The entry of `list` whose "name" is `name`, or null.
lb::Json Named(const lb::Json& list, const std::string& name) {
  for (const lb::Json& item : list)
    if (item.value("name", "") == name) return item;
  return nullptr;
}

int LampsLit(const lb::Json& world, const std::string& owner) {
  int lit = 0;
  for (const lb::Json& lamp : world["lamps"])
    if (lamp["name"].get<std::string>().rfind(owner + "/", 0) == 0 && lamp["on"].get<bool>()) ++lit;
  return lit;
}

// The player walks east along the hall to A2's closed door and faces it.
const std::string kToA2Door =
    "0.6 key Space up\n1.0 axis Vertical 1\n3.5 axis Vertical 0\n4.0 console lookat 16.2 1.1 16.1\n";

TEST(WorldRun, TappingUseOnANormalDoorOpensItAndASecondUseClosesIt) {
  const lb::Json before = RunSchool(kToA2Door, 4.3);
  const lb::Json closed = Named(before["world"]["doors"], "A2 door");
  ASSERT_TRUE(closed.is_object()) << before["world"].dump();
  EXPECT_FALSE(closed["isOpened"].get<bool>());
  EXPECT_EQ(closed["useType"], "Normal");
  EXPECT_EQ(before["interaction"]["target"], "door");
  EXPECT_EQ(before["interaction"]["prompts"][0], "Open");
  EXPECT_EQ(before["interaction"]["prompt"], "Open");

  const std::string open = kToA2Door + "4.4 tap Use\n";
  const lb::Json opened = Named(RunSchool(open, 6.0)["world"]["doors"], "A2 door");
  EXPECT_TRUE(opened["isOpened"].get<bool>());
  const float swing = closed["yaw"].get<float>() - opened["yaw"].get<float>();
  EXPECT_NEAR(std::fmod(swing + 360.0f, 360.0f), 90.0f, 0.5f) << "the open clip's 90 degrees";

  // A step towards the doorway, then the swung leaf is looked at and used again.
  const std::string close =
      open + "6.0 axis Vertical 1\n6.2 axis Vertical 0\n6.4 console lookat 15.35 1.1 16.8\n" + "6.6 tap Use\n";
  const lb::Json after = RunSchool(close, 8.5);
  const lb::Json shut = Named(after["world"]["doors"], "A2 door");
  EXPECT_FALSE(shut["isOpened"].get<bool>()) << after["interaction"].dump();
  EXPECT_NEAR(shut["yaw"].get<float>(), closed["yaw"].get<float>(), 0.5f);
}

TEST(WorldRun, AClassRoomSwitchRefusesWithoutPowerAndWorksOnceTheStorageLeverIsUp) {
  // Into A1 through its open door, facing the switch beside it.
  const std::string toSwitch =
      "0.6 key Space up\n1.0 axis Horizontal -1\n2.0 axis Horizontal 0\n2.2 console lookat 7.1 1.3 16.23\n";
  const lb::Json refused = RunSchool(toSwitch + "2.5 tap Use\n", 3.0);
  EXPECT_EQ(refused["interaction"]["target"], "A1 switch");
  EXPECT_EQ(refused["interaction"]["prompt"], "Switch on");
  EXPECT_EQ(refused["game"]["hint"], "You need to restore power in storage room.");
  EXPECT_FALSE(refused["world"]["powerOn"].get<bool>());
  EXPECT_FALSE(Named(refused["world"]["switches"], "A1 switch")["isOn"].get<bool>());
  EXPECT_EQ(LampsLit(refused["world"], "A1"), 0);
  EXPECT_EQ(LampsLit(refused["world"], "Hall A"), 0);

  // The storage room's lever: every switch comes on with the power, then A1's is switched off.
  const std::string lever = toSwitch +
                            "2.5 tap Use\n3.0 console setpos 51.3 1.005 34.2\n3.2 console lookat 51.3 1.4 35.72\n" +
                            "3.4 tap Use\n";
  const lb::Json powered = RunSchool(lever, 4.5);
  EXPECT_EQ(powered["interaction"]["target"], "PowerSwitch");
  EXPECT_EQ(powered["interaction"]["prompt"], "Switch off") << "the lever is up";
  EXPECT_TRUE(powered["world"]["powerOn"].get<bool>());
  EXPECT_TRUE(Named(powered["world"]["levers"], "PowerSwitch")["isUp"].get<bool>());
  EXPECT_TRUE(Named(powered["world"]["switches"], "A1 switch")["isOn"].get<bool>());
  EXPECT_EQ(LampsLit(powered["world"], "A1"), 2);
  EXPECT_EQ(LampsLit(powered["world"], "Hall A"), 2) << "the halls' circuits come on with the power";
  EXPECT_EQ(LampsLit(powered["world"], "Storage"), 1) << "so do the lamps of rooms without a switch";

  const lb::Json off =
      RunSchool(lever + "4.5 console setpos 6 1.005 18\n4.7 console lookat 7.1 1.3 16.23\n4.9 tap Use\n", 5.5);
  EXPECT_FALSE(Named(off["world"]["switches"], "A1 switch")["isOn"].get<bool>());
  EXPECT_EQ(LampsLit(off["world"], "A1"), 0);
  EXPECT_EQ(LampsLit(off["world"], "A2"), 2) << "only A1's switch was used";
}

TEST(WorldRun, WalkingIntoALockerAndClosingItHidesThePlayerUntilHeLeavesAgain) {
  // In front of A1's first locker (its open front faces -z), facing it, then a step inside.
  const std::string in =
      "0.6 key Space up\n1.0 console setpos 7.4 1.005 21.75 0 0\n1.2 axis Vertical 1\n1.55 axis Vertical 0\n"
      "2.0 console lookat 8.07 1.2 22.04\n2.2 tap Use\n";
  const lb::Json hidden = RunSchool(in, 3.5);
  EXPECT_TRUE(hidden["player"]["isInLocker"].get<bool>()) << hidden["player"].dump();
  const lb::Json locker = Named(hidden["world"]["lockers"], "A1/Locker0");
  ASSERT_TRUE(locker.is_object()) << hidden["world"]["lockers"].dump();
  EXPECT_FALSE(locker["isOpened"].get<bool>());

  const lb::Json out =
      RunSchool(in + "3.5 console lookat 7.4 1.2 22.6\n3.7 tap Use\n4.8 axis Vertical 1\n5.4 axis Vertical 0\n", 6.0);
  EXPECT_TRUE(Named(out["world"]["lockers"], "A1/Locker0")["isOpened"].get<bool>());
  EXPECT_FALSE(out["player"]["isInLocker"].get<bool>()) << out["player"].dump();
  EXPECT_LT(out["player"]["position"]["z"].get<float>(), 22.3f) << "out in the room again";
}

}  // namespace

// The row under the crosshair names what Use does to this very thing, in the player's language.
TEST(WorldRun, ThePromptNamesTheActionAndTheObject) {
  const std::string start = "0.6 key Space up\n";
  const std::string lockerFront = start + "1.0 console setpos 7.4 1.0 21.9 0 0\n1.2 console lookat 7.8 1.2 22.2\n";
  const std::string lockerInside = start + "1.0 console setpos 7.4 1.0 23.2 0 0\n1.2 console lookat 7.9 1.2 22.6\n";
  struct Case {
    const char* what;
    std::string script;
    double seconds;
    const char* seed;
    const char* prompt;
    const char* info;  // null: none
    std::string prefs = "";
  };
  const Case cases[] = {
      {"the flashlight on the floor",
       start + "1.0 console setpos 12.5 1.0 12.9 0 0\n1.2 console lookat 12.5 0.05 14.0\n", 1.6, "1", "Take Flashlight",
       nullptr},
      {"a locker standing open", lockerFront, 1.5, "1", "Close", nullptr},
      {"the same locker shut", lockerFront + "1.5 tap Use\n3.0 console lookat 7.4 1.2 22.8\n", 3.3, "1", "Hide",
       nullptr},
      {"its open door from inside", lockerInside, 1.5, "1", "Hide", nullptr},
      {"its shut door from inside", lockerInside + "1.5 tap Use\n3.0 console lookat 7.4 1.2 22.0\n", 3.3, "1", "Leave",
       nullptr},
      {"A2 locked, no key", kToA2Door, 4.3, "3", "Locked", "Needs the A2 key"},
      {"A2 locked, its key carried", kToA2Door + "4.1 console give A2 Door Key\n", 4.5, "3", "Unlock A2", nullptr},
      {"A2 locked, in German", kToA2Door, 4.3, "3", "Abgeschlossen", "Braucht den Schl\u00fcssel f\u00fcr A2",
       "{\"GameConfig\": \"GameConfig\", \"Language\": 1}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const lb::Json run = RunSchool(c.script, c.seconds, c.seed, c.prefs);
    const lb::Json& i = run["interaction"];
    EXPECT_EQ(i["prompt"], c.prompt) << i.dump();
    EXPECT_EQ(i["prompts"][0], c.prompt);
    if (c.info) {
      EXPECT_EQ(i["info"], c.info);
    } else {
      EXPECT_TRUE(i["info"].is_null()) << i.dump();
    }
    // A fresh data folder is a first start: nothing in it is a warning or an error.
    if (c.prefs.empty()) {
      EXPECT_EQ(run["log"]["errors"], 0);
      EXPECT_EQ(run["log"]["warnings"], 0);
    }
  }
}

// Inside a shut locker the view is the vents' and the HUD says the player is hidden.
TEST(WorldRun, AShutLockerShowsItsVentsAndTheHiddenMark) {
  const std::string inside = "0.6 key Space up\n1.0 console setpos 7.4 1.0 23.2 0 0\n1.2 console lookat 7.9 1.2 22.6\n";
  const lb::Json open = RunSchool(inside, 1.5, "1");
  EXPECT_TRUE(open["lockerView"]["inside"].get<bool>());
  EXPECT_FALSE(open["lockerView"]["viewShown"].get<bool>()) << "the door stands open: the room is in plain view";
  const lb::Json shut = RunSchool(inside + "1.5 tap Use\n", 3.3, "1");
  EXPECT_TRUE(shut["lockerView"]["doorShut"].get<bool>());
  EXPECT_TRUE(shut["lockerView"]["viewShown"].get<bool>());
  const lb::Json left = RunSchool(inside + "1.5 tap Use\n3.0 tap Use\n", 4.6, "1");
  EXPECT_FALSE(left["lockerView"]["viewShown"].get<bool>()) << "opened again from inside";
}
