// Scene paths of objects and components, and reference fields saved and loaded as paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace {

// An empty component that serves as the target of component paths and references.
class Part : public lb::Component {
  LB_COMPONENT(Part)
};

class Watcher : public lb::Component {
  LB_COMPONENT(Watcher)
 public:
  // The three fields cover the kinds of reference: an object, a component of a given type, and a
  // list. SaveField puts them in the saveable set.
  static void Reflect(lb::ComponentTypeBuilder<Watcher>& b) {
    b.SaveField("door", &Watcher::door).SaveField("part", &Watcher::part).SaveField("spots", &Watcher::spots);
  }
  // Records whether the reference was already filled in when Awake ran; the scene build test
  // relies on this.
  void Awake() override { doorSetAtAwake = static_cast<bool>(door); }
  lb::Ref<lb::GameObject> door;
  lb::Ref<Part> part;
  std::vector<lb::Ref<lb::Transform>> spots;
  bool doorSetAtAwake = false;
};

// Two roots named School (the second with no children), halls of the same name, a door with two
// parts, awkward names and a template that shares a root name.
struct School {
  // The pointers are plain and refer to objects held by the engine, so a School must not be used
  // after its engine is gone.
  lb::GameObject* school;
  lb::GameObject* halls[2];
  lb::GameObject* doors[2];
  lb::GameObject* office;
  lb::GameObject* secondSchool;
  lb::GameObject* awkward;
  lb::GameObject* tilde;
  lb::GameObject* templateSchool;
  Watcher* watcher;

  explicit School(lb::Engine& e) {
    // Creation order decides the indices: this one becomes School[0] and the later one School[1],
    // so moving these lines changes the expected paths.
    school = e.CreateGameObject("School");
    for (int i = 0; i < 2; ++i) {
      halls[i] = e.CreateGameObject("Hall", &school->transform());
      doors[i] = e.CreateGameObject("Door", &halls[i]->transform());
    }
    office = e.CreateGameObject("Office", &school->transform());
    office->AddComponent<Part>();
    // Two Parts on one object force an index on the component, as in Door:Part[1], while the
    // single Part on office needs none.
    doors[0]->AddComponent<Part>();
    doors[0]->AddComponent<Part>();
    secondSchool = e.CreateGameObject("School");
    // The name holds the characters that paths themselves use: slash, colon, brackets and
    // backslash. Each has to be escaped or the path would be split in the wrong place.
    awkward = e.CreateGameObject("a/b:c[1]\\", &office->transform());
    // A leading tilde marks a template in a path, so a live object with such a name is written
    // with an escape, while the template below is plain ~School and takes no index among the live
    // Schools.
    tilde = e.CreateGameObject("~tilde");
    templateSchool = e.CreateTemplate("School");
    watcher = e.CreateGameObject("Watcher")->AddComponent<Watcher>();
  }
};

TEST(ScenePath, ObjectsAndComponentsRoundTripWithIndicesOnlyWhereNamesRepeat) {
  auto engine = testing_support::MakeEngine();
  School s(*engine);
  s.office->SetActive(false);  // inactive objects are addressed too
  const struct {
    lb::Object* object;
    std::string path;
  } cases[] = {
      {s.school, "School[0]"},
      {s.secondSchool, "School[1]"},
      {s.doors[1], "School[0]/Hall[1]/Door"},
      {s.office, "School[0]/Office"},
      {s.awkward, "School[0]/Office/a\\/b\\:c\\[1\\]\\\\"},
      {s.tilde, "\\~tilde"},
      {s.templateSchool, "~School"},
      {s.doors[0]->components()[1].get(), "School[0]/Hall[0]/Door:Part[1]"},
      {s.office->GetComponent<Part>(), "School[0]/Office:Part"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // PathOf is called with a component or with a game object, and the cast picks which; a
    // component's path carries its type after the colon.
    if (auto* component = dynamic_cast<lb::Component*>(c.object))
      EXPECT_EQ(engine->PathOf(*component), c.path);
    else
      EXPECT_EQ(engine->PathOf(*static_cast<lb::GameObject*>(c.object)), c.path);
    EXPECT_EQ(engine->Resolve(c.path), c.object);
  }
  // A transform is addressed by its object's path, without a component suffix.
  EXPECT_EQ(engine->PathOf(s.doors[1]->transform()), "School[0]/Hall[1]/Door");
  EXPECT_EQ(engine->Resolve("School/Hall/Door"), s.doors[0]) << "a missing index reads as 0";
  // The bad paths are, in order: empty, unknown, index out of range, index not a number, trailing
  // slash, absent component, component without an object, doubled bracket, and an escape with
  // nothing after it.
  for (const char* bad : {"", "Nowhere", "School[2]", "School[x]", "School/", "School/Hall/Door:Collider", ":Part",
                          "School/Hall[1]]", "School\\"}) {
    EXPECT_EQ(engine->Resolve(bad), nullptr) << bad;
  }
}

TEST(ScenePath, ReferenceFieldsSaveAsPathsAndLoadIntoARebuiltScene) {
  // Declared outside the block so that it outlives the first engine; the second scene can then be
  // matched by path alone, not by pointer.
  lb::Json saved;
  {
    auto engine = testing_support::MakeEngine();
    School s(*engine);
    s.watcher->door = s.doors[1];
    s.watcher->part = s.office->GetComponent<Part>();
    // The empty entry is saved as null and loads as an empty reference, so the items after it keep
    // their positions.
    s.watcher->spots = {&s.halls[0]->transform(), nullptr, &s.tilde->transform()};
    saved = Watcher::StaticType().SaveFields(*s.watcher, true);
  }
  // The doubled backslash is JSON's own escaping; the path itself holds one.
  EXPECT_EQ(saved.dump(), R"({"door":"School[0]/Hall[1]/Door","part":"School[0]/Office:Part",)"
                          R"("spots":["School[0]/Hall[0]",null,"\\~tilde"]})");

  auto engine = testing_support::MakeEngine();
  School s(*engine);
  lb::LogCapture log;
  EXPECT_TRUE(Watcher::StaticType().LoadFields(*s.watcher, saved));
  EXPECT_EQ(s.watcher->door.get(), s.doors[1]);
  EXPECT_EQ(s.watcher->part.get(), s.office->GetComponent<Part>());
  ASSERT_EQ(s.watcher->spots.size(), 3u);
  EXPECT_EQ(s.watcher->spots[0].get(), &s.halls[0]->transform());
  EXPECT_FALSE(s.watcher->spots[1]);
  EXPECT_EQ(s.watcher->spots[2].get(), &s.tilde->transform());
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);

  // A path that names nothing empties the reference and is reported once, naming the field.
  EXPECT_FALSE(Watcher::StaticType().LoadFields(*s.watcher, lb::Json::parse(R"({"door": "School/Gym"})")));
  EXPECT_FALSE(s.watcher->door);
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, "Field \"door\" on Watcher: nothing at \"School/Gym\""));
  // A game object's path serves a component reference through its first component of the type;
  // an object without one is the wrong kind.
  EXPECT_TRUE(Watcher::StaticType().LoadFields(*s.watcher, lb::Json::parse(R"({"part": "School/Hall/Door"})")));
  // Missing indices read as 0, so the path names doors[0], which has two Parts; the first is
  // taken.
  EXPECT_EQ(s.watcher->part.get(), s.doors[0]->GetComponent<Part>());
  // The second hall has no Part. The load fails and also empties the reference that the previous
  // load had set.
  EXPECT_FALSE(Watcher::StaticType().LoadFields(*s.watcher, lb::Json::parse(R"({"part": "School/Hall[1]"})")));
  EXPECT_FALSE(s.watcher->part);
}

TEST(ScenePath, PathsLoadedWhileASceneIsBuiltResolveWhenTheBuildEnds) {
  auto engine = testing_support::MakeEngine();
  lb::LogCapture log;
  engine->BeginSceneBuild();
  auto* watcher = engine->CreateGameObject("Watcher")->AddComponent<Watcher>();
  // The result is true although none of the named objects exists yet. During a build the paths are
  // kept for later, so true does not promise that they will resolve.
  EXPECT_TRUE(Watcher::StaticType().LoadFields(
      *watcher, lb::Json::parse(R"({"door": "Later/Door", "part": "Missing", "spots": ["Later", "Gone"]})")));
  lb::GameObject* later = engine->CreateGameObject("Later");
  lb::GameObject* door = engine->CreateGameObject("Door", &later->transform());
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
  // Paths are looked up here, after Later and its Door have been created, and before Awake runs on
  // the objects of the build.
  engine->EndSceneBuild();
  EXPECT_EQ(watcher->door.get(), door);
  EXPECT_TRUE(watcher->doorSetAtAwake) << "references resolve before the build's Awake calls";
  EXPECT_FALSE(watcher->part);
  ASSERT_EQ(watcher->spots.size(), 2u);
  EXPECT_EQ(watcher->spots[0].get(), &later->transform());
  EXPECT_FALSE(watcher->spots[1]);
  // One error for "Missing" and one for "Gone". The item number in a list's message counts from 0.
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, "Field \"part\" on Watcher: nothing at \"Missing\""));
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, "Field \"spots\" on Watcher item 1: nothing at \"Gone\""));
}

}  // namespace
