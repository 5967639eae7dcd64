// A layout is data a modder edits: sizes, counts and positions beyond what the builder and the
// navmesh bake can take are refused when the file is read, with one error naming the field.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "building/AIRoom.h"
#include "content/GameScenes.h"
#include "content/SchoolLayout.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/JsonFile.h"
#include "support/TestEngine.h"

namespace {

using content::LayoutLimits;

lb::Json RealLayoutJson() {
  lb::Json json;
  std::string error;
  // The helper returns a value, so it cannot use ASSERT; a failed read is recorded and the caller
  // carries on with whatever `json` holds.
  EXPECT_TRUE(lb::JsonFile::Read(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset), json, error)) << error;
  return json;
}

// Pairs that start with a string become an object's members, giving one half-metre box with a
// centre and a size.
lb::Json Box() { return {{"center", {1.0f, 0.5f, 1.0f}}, {"size", {0.5f, 0.5f, 0.5f}}}; }

TEST(HostileLayout, SizesCountsAndPositionsBeyondTheLimitsAreRefusedNamingTheField) {
  // Read once and never changed; each case damages its own copy.
  const lb::Json valid = RealLayoutJson();
  struct Case {
    const char* what;
    // Edits the layout in place, putting one fault into an otherwise untouched copy.
    std::function<void(lb::Json&)> spoil;
    // Matched as a substring, so a case can pin the full message with its numbers or just the
    // field's path.
    const char* errorPart;
  };
  const Case cases[] = {
      {"a huge building",
       [](lb::Json& j) {
         j["outerWalls"]["rect"] = {0, 0, 100000, 100000};
       },
       "outerWalls.rect: the building is 100000 m x 100000 m"},
      {"too much floor",
       [](lb::Json& j) {
         // 400 x 400 gives the 160000 m2 in the message: here the area is refused, where the case
         // above is refused for its sides.
         j["outerWalls"]["rect"] = {0, 0, 400, 400};
       },
       "outerWalls.rect: the building covers 160000 m2"},
      {"far from the origin",
       [](lb::Json& j) {
         // The rectangle is still 60 m by 40 m, so its distance from the origin is the only thing
         // wrong with it.
         j["outerWalls"]["rect"] = {1e6, 0, 1e6 + 60, 40};
       },
       "outerWalls.rect: a coordinate is more than 10000 m"},
      {"a room outside the walls",
       [](lb::Json& j) {
         j["rooms"][3]["rect"] = {50, 4, 70, 12};
       },
       "rooms[3].rect: [50, 4, 70, 12] lies outside the outer walls"},
      {"a door past its wall's end", [](lb::Json& j) { j["rooms"][0]["doors"][0]["at"] = 50; },
       "rooms[0].doors[0].at: a 1.3 m door at 50 m does not fit its 10 m wall"},
      {"an exit door past the outer wall", [](lb::Json& j) { j["exit"]["door"]["at"] = -3; }, "exit.door.at"},
      {"a door taller than its wall", [](lb::Json& j) { j["rooms"][2]["doors"][0]["height"] = 5; },
       "rooms[2].doors[0].height"},
      {"no room ceiling", [](lb::Json& j) { j["rooms"][1]["ceiling"] = 0; }, "rooms[1].ceiling"},
      {"a hall ceiling below the floor", [](lb::Json& j) { j["halls"][0]["ceiling"] = -1; }, "halls[0].ceiling"},
      {"no outer wall height", [](lb::Json& j) { j["outerWalls"]["height"] = 0; }, "outerWalls.height"},
      {"no basement ceiling", [](lb::Json& j) { j["basements"][0]["ceiling"] = 0; }, "basements[0].ceiling"},
      {"a ladder of no height", [](lb::Json& j) { j["ladders"][0]["height"] = 0; }, "ladders[0].height"},
      {"the player outside",
       [](lb::Json& j) {
         // Positions are x, height, z, while the message gives just x and z: (-30, 5).
         j["playerStart"]["at"] = {-30, 0, 5};
       },
       "playerStart.at: (-30, 5) lies outside the outer walls"},
      {"a stalker spot outside",
       [](lb::Json& j) {
         j["stalker"]["spots"][0]["count"] = {500, 0, 5};
       },
       "stalker.spots[0].count"},
      {"a watching spot's fallback outside",
       [](lb::Json& j) {
         j["stalkPoints"][2]["fallbacks"][0]["at"] = {0, 0, 99};
       },
       "stalkPoints[2].fallbacks[0].at"},
      {"a spot in the sky",
       [](lb::Json& j) {
         // x and z stay at an ordinary 5, leaving the height as the one value to refuse.
         j["zombieSpots"][0] = {5, 1e30, 5};
       },
       "zombieSpots[0]: height"},
      {"a room marker outside",
       [](lb::Json& j) {
         // The outer braces make a list holding one marker, hence index 0 in the expected path.
         j["rooms"][0]["keySpots"] = {{-20, 0, 1}};
       },
       "rooms[0].keySpots[0]"},
      {"a vast furniture box",
       [](lb::Json& j) {
         j["rooms"][0]["furniture"] = {{{"center", {1, 0.5, 1}}, {"size", {1e9, 1, 1}}}};
       },
       "rooms[0].furniture[0].size"},
      {"water off the site",
       [](lb::Json& j) {
         // 5000 is below the 10000 m coordinate limit, so this has to be caught by comparing it
         // with the site.
         j["water"][0]["center"] = {5000, 0, 5};
       },
       "water[0].center"},
      {"a porch off the site",
       [](lb::Json& j) {
         // The porch keeps a modest size, 10 m by 4 m; its place is what is wrong.
         j["exit"]["porch"] = {-100, 0, -90, 4};
       },
       "exit.porch"},
      {"too long a list",
       [](lb::Json& j) {
         j["zombieSpots"] = lb::Json::array();
         // The list starts empty and the loop includes its bound, so 1000 gives 1001 items,
         // exactly one too many.
         for (int i = 0; i <= LayoutLimits::MaxListItems; ++i) j["zombieSpots"].push_back({5, 0, 5});
       },
       "zombieSpots: 1001 items, more than the limit of 1000"},
      {"too many objects in all",
       [](lb::Json& j) {
         // Every list built here holds exactly 1000 items, the most one list may have, so no
         // single list is refused and only the total can be. The sum rests on the real layout's
         // room count: 1000 boxes per room plus 4000 lights, together with the rest of the layout,
         // must pass 20000.
         lb::Json furniture = lb::Json::array();
         for (int i = 0; i < LayoutLimits::MaxListItems; ++i) furniture.push_back(Box());
         for (auto& room : j["rooms"]) room["furniture"] = furniture;
         lb::Json lights = lb::Json::array();
         for (int i = 0; i < LayoutLimits::MaxListItems; ++i) lights.push_back({1, 2.9, 1});
         for (int r = 0; r < 4; ++r) j["rooms"][r]["lights"] = lights;
       },
       "the layout holds more than 20000 objects in all"},
  };
  for (const Case& c : cases) {
    // A fresh copy keeps one case's damage out of the next, so the error can be tied to this
    // case's fault.
    lb::Json j = valid;
    c.spoil(j);
    content::SchoolLayout out;
    std::string error;
    // EXPECT rather than ASSERT, so one failing case does not hide the ones after it.
    EXPECT_FALSE(content::ParseSchoolLayout(j, out, error)) << c.what;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.what << ": " << error;
  }
}

TEST(HostileLayout, AHugeBuildingEndsInOneErrorAndAnEmptyScene) {
  lb::Json json = RealLayoutJson();
  json["outerWalls"]["rect"] = {0, 0, 100000, 100000};
  const std::string path = testing_support::ScratchFolder() + "huge.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the scene reads it.
  std::ofstream(path) << lb::JsonFile::Pretty(json);

  auto engine = testing_support::MakeEngine();
  engine->scenes().Register(content::MakeLayoutScene("Huge", path));
  // Has to exist before the load, or the error logged there would not be counted.
  lb::LogCapture log;
  // A steady clock is not moved by changes to the system time. The measured span covers the load
  // and the three frames after it.
  const auto start = std::chrono::steady_clock::now();
  // Loading still succeeds with a refused layout: the scene comes up empty and the log carries the
  // reason.
  ASSERT_TRUE(engine->scenes().LoadSceneNow("Huge"));
  testing_support::StepFrames(*engine, 3);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Exactly one, so follow-up errors from the load or from the stepped frames fail the test too.
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 1);
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "outerWalls.rect")) << "the error names the field";
  // No room at all shows that the building was not left half made.
  EXPECT_EQ(engine->FindObjectOfType<AIRoom>(), nullptr);
  EXPECT_LT(seconds, 5.0) << "refused up front, before any bake";
}

}  // namespace
