// Creation, start-up, enable/disable and destruction order of components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "support/TestEngine.h"

namespace {

// Records the hooks a component receives as text lines such as "v:disable" and compares their
// order with what the engine should do. Recorder writes the lines and counts its steps, Journal
// stores them, and Spawner creates a clone in the middle of a frame. Tests drive the engine by
// explicit steps and read the journal between them. The journal is declared before the engine in
// each test that uses one, since components still write to it while the engine is torn down.
struct Journal {
  std::vector<std::string> lines;
  // Position of the first line that matches exactly, or -1 if there is none. As -1 is less than
  // any real position, a bare "comes before" check would pass for a missing line, so callers also
  // check that the earlier line exists.
  int Index(const std::string& line) const {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == line) return static_cast<int>(i);
    }
    return -1;
  }
};

// Does not own the journal, and without one it only counts. Just the first Update is noted, which
// keeps journals short enough to compare as a whole however many frames are run.
class Recorder : public lb::Component {
  LB_COMPONENT(Recorder)
 public:
  // Clones write to the same journal under the same id.
  static void Reflect(lb::ComponentTypeBuilder<Recorder>& b) {
    b.Copied(&Recorder::journal_).Field("id", &Recorder::id_);
  }
  Recorder() = default;
  Recorder(Journal* journal, std::string id) : journal_(journal), id_(std::move(id)) {}
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override {
    ++updates;
    if (updates == 1) Note("first-update");
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  int updates = 0, fixedUpdates = 0, lateUpdates = 0;
  // Clone a copy of `spawnTemplate` during the next Update.
  lb::GameObject* spawnTemplate = nullptr;
  lb::GameObject* spawned = nullptr;

 private:
  void Note(const std::string& what) {
    if (journal_) journal_->lines.push_back(id_ + ":" + what);
  }
  Journal* journal_ = nullptr;
  std::string id_;
};

class Spawner : public lb::Component {
  LB_COMPONENT(Spawner)
 public:
  explicit Spawner(lb::GameObject* original = nullptr) : original_(original) {}
  // Clones once: after the first Update spawned is set and the condition no longer holds.
  void Update() override {
    if (original_ && !spawned) spawned = engine().Instantiate(*original_);
  }
  lb::GameObject* spawned = nullptr;

 private:
  lb::GameObject* original_;
};

TEST(Lifecycle, EveryCreationStepOfASceneRunsBeforeAnyStartUpStep) {
  Journal journal;  // outlives the engine, whose tear-down still writes to it
  auto engine = testing_support::MakeEngine();
  engine->scenes().Register(
      {"Fixture", nullptr, [&](lb::Engine& e, const std::shared_ptr<const void>&) {
         for (int i = 0; i < 3; ++i) {
           e.CreateGameObject("o" + std::to_string(i))->AddComponent<Recorder>(&journal, std::to_string(i));
         }
       }});
  ASSERT_TRUE(engine->scenes().LoadSceneNow("Fixture"));
  // Nothing started during the load itself.
  for (const auto& line : journal.lines) EXPECT_EQ(line.find("start"), std::string::npos) << line;
  engine->Step(1.0f / 60.0f);
  // The starting values lie beyond any real position, so the first comparison replaces them.
  int lastAwake = -1, firstStart = 1 << 30;
  for (int i = 0; i < 3; ++i) {
    lastAwake = std::max(lastAwake, journal.Index(std::to_string(i) + ":awake"));
    // A start line that never came would give -1 here and make the final comparison fail, so
    // missing starts are caught too.
    firstStart = std::min(firstStart, journal.Index(std::to_string(i) + ":start"));
    EXPECT_LT(journal.Index(std::to_string(i) + ":start"), journal.Index(std::to_string(i) + ":first-update"));
  }
  EXPECT_GE(lastAwake, 0);
  EXPECT_LT(lastAwake, firstStart);
}

TEST(Lifecycle, ObjectClonedDuringAFrameStartsBeforeItsFirstFrameStep) {
  Journal journal;  // outlives the engine, whose tear-down still writes to it
  auto engine = testing_support::MakeEngine();
  lb::GameObject* original = engine->CreateTemplate("enemy");
  // The template's recorder has the same journal and id as its clone. If the template itself were
  // awakened, an extra "clone:awake" would show up in the exact comparisons below.
  original->AddComponent<Recorder>(&journal, "clone");
  engine->CreateGameObject("spawner")->AddComponent<Spawner>(original);
  engine->Step(1.0f / 60.0f);
  // The clone is created during Update: awake at once, not yet started or updated.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"clone:awake", "clone:enable"}));
  engine->Step(1.0f / 60.0f);
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"clone:awake", "clone:enable", "clone:start", "clone:first-update"}));
  // The template itself is never stepped nor found.
  EXPECT_EQ(original->GetComponent<Recorder>()->updates, 0);
  EXPECT_EQ(engine->Find("enemy"), nullptr);
  EXPECT_NE(engine->Find("enemy(Clone)"), nullptr);
}

TEST(Lifecycle, DestructionTakesEffectAtTheEndOfTheFrame) {
  Journal journal;  // outlives the engine, whose tear-down still writes to it
  auto engine = testing_support::MakeEngine();
  lb::GameObject* victim = engine->CreateGameObject("victim");
  auto* recorder = victim->AddComponent<Recorder>(&journal, "v");
  lb::GameObject* child = engine->CreateGameObject("child", &victim->transform());
  child->AddComponent<Recorder>(&journal, "c");
  // Refs can be tested after the objects are gone, which the raw pointers cannot.
  lb::Ref<lb::GameObject> ref(victim), childRef(child);
  engine->Step(1.0f / 60.0f);

  engine->Destroy(victim);
  // Still there for the rest of the frame.
  EXPECT_TRUE(ref);
  EXPECT_EQ(engine->Find("victim"), victim);
  // The count is still the one from the step before Destroy, as no frame has run since.
  EXPECT_EQ(recorder->updates, 1);
  engine->Step(1.0f / 60.0f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(engine->Find("victim"), nullptr);
  // Needed before the order check, because a missing disable line has position -1 and would count
  // as earlier.
  EXPECT_GE(journal.Index("v:disable"), 0);
  EXPECT_LT(journal.Index("v:disable"), journal.Index("v:destroy"));
  // The child was never passed to Destroy; it goes with its parent.
  EXPECT_GE(journal.Index("c:destroy"), 0);
}

TEST(Lifecycle, DelayedDestroyWaitsForScaledTime) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* o = engine->CreateGameObject("o");
  lb::Ref<lb::GameObject> ref(o);
  engine->Destroy(o, 0.5f);
  testing_support::StepFrames(*engine, 29);  // 0.483 s
  EXPECT_TRUE(ref);
  engine->time().timeScale = 0.0f;
  // A full second of frames at scale 0, twice the whole delay, must not bring the destruction
  // closer.
  testing_support::StepFrames(*engine, 60);
  EXPECT_TRUE(ref) << "a paused game does not count towards the delay";
  engine->time().timeScale = 1.0f;
  // Brings the scaled total to 31 frames, or 0.517 s. Frame 30 lands right at 0.5 s, where
  // rounding could decide either way, so the test goes one frame further.
  testing_support::StepFrames(*engine, 2);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, EnableDisableHooksFollowComponentAndObjectState) {
  Journal journal;  // outlives the engine, whose tear-down still writes to it
  auto engine = testing_support::MakeEngine();
  lb::GameObject* parent = engine->CreateGameObject("parent");
  lb::GameObject* child = engine->CreateGameObject("child", &parent->transform());
  auto* r = child->AddComponent<Recorder>(&journal, "r");
  engine->Step(0.02f);
  // Drops the start-up lines, so the journal holds only what the changes below cause.
  journal.lines.clear();

  r->SetEnabled(false);
  r->SetEnabled(false);  // no second OnDisable
  engine->Step(0.02f);
  EXPECT_EQ(r->updates, 1);
  r->SetEnabled(true);
  // The component stays enabled itself, yet it gets OnDisable because an ancestor was switched
  // off.
  parent->SetActive(false);  // the child is inactive in the hierarchy now
  EXPECT_FALSE(child->activeInHierarchy());
  engine->Step(0.02f);
  EXPECT_EQ(r->updates, 1);
  parent->SetActive(true);
  engine->Step(0.02f);
  EXPECT_EQ(r->updates, 2);
  // Two disable and enable pairs, one from the component and one from the parent. Start does not
  // appear again, since it runs once and not at each enabling.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"r:disable", "r:enable", "r:disable", "r:enable"}));
}

TEST(Lifecycle, ComponentOnAnInactiveObjectAwakesWhenFirstActivated) {
  Journal journal;  // outlives the engine, whose tear-down still writes to it
  auto engine = testing_support::MakeEngine();
  lb::GameObject* o = engine->CreateGameObject("o");
  // Must come before AddComponent, since a component added to an active object would awake without
  // waiting for this activation.
  o->SetActive(false);
  o->AddComponent<Recorder>(&journal, "r");
  engine->Step(0.02f);
  EXPECT_TRUE(journal.lines.empty());
  o->SetActive(true);
  engine->Step(0.02f);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:first-update"}));
}

TEST(Lifecycle, PhysicsStepsPerFrameFollowScaledTime) {
  auto engine = testing_support::MakeEngine();
  auto* r = engine->CreateGameObject("o")->AddComponent<Recorder>();
  struct Case {
    float timeScale;
    float frame;
    int frames;
    int expectedSteps;
  };
  // 1 s of frames at scale 1 is 50 steps of 0.02 s; at 0.5 it is 25; paused, none; a long frame
  // is capped at a third of a second (16 steps, not 50).
  const Case cases[] = {
      {1.0f, 1.0f / 60.0f, 60, 50}, {0.5f, 1.0f / 60.0f, 60, 25}, {0.0f, 1.0f / 60.0f, 60, 0}, {1.0f, 1.0f, 1, 16}};
  for (const Case& c : cases) {
    engine->time().timeScale = c.timeScale;
    // All cases share one engine and the counter keeps growing, so each case compares the
    // difference.
    const int before = r->fixedUpdates;
    testing_support::StepFrames(*engine, c.frames, c.frame);
    EXPECT_EQ(r->fixedUpdates - before, c.expectedSteps) << "time scale " << c.timeScale << ", frame " << c.frame;
  }
  // Each frame ran both hooks equally often, including the paused frames and the long one.
  EXPECT_EQ(r->updates, r->lateUpdates);
}

TEST(Lifecycle, ClocksAdvanceAsDocumented) {
  auto engine = testing_support::MakeEngine();
  testing_support::StepFrames(*engine, 600);
  // 600 frames of 1/60 s make 10 s; the tolerance allows for rounding that builds up over the
  // additions.
  EXPECT_NEAR(engine->time().time, 10.0, 1e-4);
  EXPECT_EQ(engine->frameCount(), 600);
  engine->time().timeScale = 0.0f;
  testing_support::StepFrames(*engine, 60);
  EXPECT_NEAR(engine->time().time, 10.0, 1e-4);
  // The 60 paused frames add one second to the unscaled clock and nothing to the scaled one.
  EXPECT_NEAR(engine->time().unscaledTime, 11.0, 1e-4);
  EXPECT_FLOAT_EQ(engine->time().deltaTime(), 0.0f);
}

}  // namespace
